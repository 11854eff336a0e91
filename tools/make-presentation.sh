#!/usr/bin/env bash
# make-presentation.sh [--black-first] OUT.pptx: writes a small presentation of three titled
# slides (the OOXML parts written here, zipped with zip). --black-first leaves the first slide
# black and empty, as a black display screen looks. The file is replaced only when complete.
set -euo pipefail
blackFirst=0
if [ "${1:-}" = --black-first ]; then
    blackFirst=1
    shift
fi
out=${1:?usage: make-presentation.sh [--black-first] OUT.pptx}
out=$(cd "$(dirname "$out")" && pwd)/$(basename "$out") # the parts are written elsewhere
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir -p _rels docProps ppt/_rels ppt/slides/_rels ppt/slideLayouts/_rels ppt/slideMasters/_rels ppt/theme

HDR='<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
NS='xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main"'
RELS='xmlns="http://schemas.openxmlformats.org/package/2006/relationships"'
REL='http://schemas.openxmlformats.org/officeDocument/2006/relationships'
CT='application/vnd.openxmlformats-officedocument.presentationml'
# Every shape tree opens with its group properties.
GRP='<p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>
      <p:grpSpPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="0" cy="0"/><a:chOff x="0" y="0"/><a:chExt cx="0" cy="0"/></a:xfrm></p:grpSpPr>'
TITLE_NV='<p:nvSpPr><p:cNvPr id="2" name="Title 1"/><p:cNvSpPr><a:spLocks noGrp="1"/></p:cNvSpPr><p:nvPr><p:ph type="title"/></p:nvPr></p:nvSpPr>'
SLIDES=("Welcome|Please find a seat: we begin in a few minutes"
        "Notices|Tea and coffee are served after the gathering"
        "Thank You|Go in peace")

{
    echo "$HDR"
    echo '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
    echo '  <Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
    echo '  <Default Extension="xml" ContentType="application/xml"/>'
    echo "  <Override PartName=\"/ppt/presentation.xml\" ContentType=\"$CT.presentation.main+xml\"/>"
    echo "  <Override PartName=\"/ppt/slideMasters/slideMaster1.xml\" ContentType=\"$CT.slideMaster+xml\"/>"
    echo "  <Override PartName=\"/ppt/slideLayouts/slideLayout1.xml\" ContentType=\"$CT.slideLayout+xml\"/>"
    for i in "${!SLIDES[@]}"; do
        echo "  <Override PartName=\"/ppt/slides/slide$((i + 1)).xml\" ContentType=\"$CT.slide+xml\"/>"
    done
    echo '  <Override PartName="/ppt/theme/theme1.xml" ContentType="application/vnd.openxmlformats-officedocument.theme+xml"/>'
    for part in presProps viewProps tableStyles; do
        echo "  <Override PartName=\"/ppt/$part.xml\" ContentType=\"$CT.$part+xml\"/>"
    done
    echo '  <Override PartName="/docProps/core.xml" ContentType="application/vnd.openxmlformats-package.core-properties+xml"/>'
    echo '  <Override PartName="/docProps/app.xml" ContentType="application/vnd.openxmlformats-officedocument.extended-properties+xml"/>'
    echo '</Types>'
} > '[Content_Types].xml'

cat > _rels/.rels <<EOF
$HDR
<Relationships $RELS>
  <Relationship Id="rId1" Type="$REL/officeDocument" Target="ppt/presentation.xml"/>
  <Relationship Id="rId2" Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" Target="docProps/core.xml"/>
  <Relationship Id="rId3" Type="$REL/extended-properties" Target="docProps/app.xml"/>
</Relationships>
EOF

cat > docProps/core.xml <<EOF
$HDR
<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <dc:title>Vellora demo presentation</dc:title>
  <dc:creator>Vellora</dc:creator>
  <dcterms:created xsi:type="dcterms:W3CDTF">2024-01-01T00:00:00Z</dcterms:created>
</cp:coreProperties>
EOF

cat > docProps/app.xml <<EOF
$HDR
<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties">
  <Application>Vellora demo</Application>
  <Slides>${#SLIDES[@]}</Slides>
</Properties>
EOF

{
    echo "$HDR"
    echo "<p:presentation $NS>"
    echo '  <p:sldMasterIdLst><p:sldMasterId id="2147483648" r:id="rId1"/></p:sldMasterIdLst>'
    echo '  <p:sldIdLst>'
    for i in "${!SLIDES[@]}"; do
        echo "    <p:sldId id=\"$((256 + i))\" r:id=\"rId$((i + 2))\"/>"
    done
    echo '  </p:sldIdLst>'
    echo '  <p:sldSz cx="12192000" cy="6858000"/>'
    echo '  <p:notesSz cx="6858000" cy="9144000"/>'
    echo '</p:presentation>'
} > ppt/presentation.xml

{
    echo "$HDR"
    echo "<Relationships $RELS>"
    echo "  <Relationship Id=\"rId1\" Type=\"$REL/slideMaster\" Target=\"slideMasters/slideMaster1.xml\"/>"
    for i in "${!SLIDES[@]}"; do
        echo "  <Relationship Id=\"rId$((i + 2))\" Type=\"$REL/slide\" Target=\"slides/slide$((i + 1)).xml\"/>"
    done
    n=$((${#SLIDES[@]} + 2))
    echo "  <Relationship Id=\"rId$n\" Type=\"$REL/theme\" Target=\"theme/theme1.xml\"/>"
    echo "  <Relationship Id=\"rId$((n + 1))\" Type=\"$REL/presProps\" Target=\"presProps.xml\"/>"
    echo "  <Relationship Id=\"rId$((n + 2))\" Type=\"$REL/viewProps\" Target=\"viewProps.xml\"/>"
    echo "  <Relationship Id=\"rId$((n + 3))\" Type=\"$REL/tableStyles\" Target=\"tableStyles.xml\"/>"
    echo '</Relationships>'
} > ppt/_rels/presentation.xml.rels

# Presentation, view and table-style properties: empty, but office programs expect the parts.
printf '%s\n<p:presentationPr %s/>\n' "$HDR" "$NS" > ppt/presProps.xml
printf '%s\n<p:viewPr %s/>\n' "$HDR" "$NS" > ppt/viewProps.xml
printf '%s\n<a:tblStyleLst xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" def="{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}"/>\n' "$HDR" > ppt/tableStyles.xml

cat > ppt/slideMasters/slideMaster1.xml <<EOF
$HDR
<p:sldMaster $NS>
  <p:cSld>
    <p:bg><p:bgPr><a:solidFill><a:srgbClr val="1F3864"/></a:solidFill><a:effectLst/></p:bgPr></p:bg>
    <p:spTree>
      $GRP
      <p:sp>
        $TITLE_NV
        <p:spPr><a:xfrm><a:off x="838200" y="2286000"/><a:ext cx="10515600" cy="1325563"/></a:xfrm><a:prstGeom prst="rect"><a:avLst/></a:prstGeom></p:spPr>
        <p:txBody><a:bodyPr anchor="ctr"/><a:lstStyle/><a:p><a:r><a:rPr lang="en-GB"/><a:t>Title</a:t></a:r></a:p></p:txBody>
      </p:sp>
    </p:spTree>
  </p:cSld>
  <p:clrMap bg1="lt1" tx1="dk1" bg2="lt2" tx2="dk2" accent1="accent1" accent2="accent2" accent3="accent3" accent4="accent4" accent5="accent5" accent6="accent6" hlink="hlink" folHlink="folHlink"/>
  <p:sldLayoutIdLst><p:sldLayoutId id="2147483649" r:id="rId1"/></p:sldLayoutIdLst>
  <p:txStyles>
    <p:titleStyle><a:lvl1pPr algn="ctr"><a:defRPr sz="5400" b="1"><a:solidFill><a:srgbClr val="FFFFFF"/></a:solidFill><a:latin typeface="+mj-lt"/></a:defRPr></a:lvl1pPr></p:titleStyle>
    <p:bodyStyle><a:lvl1pPr algn="ctr"><a:defRPr sz="2800"><a:solidFill><a:srgbClr val="FFFFFF"/></a:solidFill><a:latin typeface="+mn-lt"/></a:defRPr></a:lvl1pPr></p:bodyStyle>
    <p:otherStyle><a:lvl1pPr><a:defRPr sz="1800"><a:solidFill><a:srgbClr val="FFFFFF"/></a:solidFill><a:latin typeface="+mn-lt"/></a:defRPr></a:lvl1pPr></p:otherStyle>
  </p:txStyles>
</p:sldMaster>
EOF

cat > ppt/slideMasters/_rels/slideMaster1.xml.rels <<EOF
$HDR
<Relationships $RELS>
  <Relationship Id="rId1" Type="$REL/slideLayout" Target="../slideLayouts/slideLayout1.xml"/>
  <Relationship Id="rId2" Type="$REL/theme" Target="../theme/theme1.xml"/>
</Relationships>
EOF

cat > ppt/slideLayouts/slideLayout1.xml <<EOF
$HDR
<p:sldLayout $NS type="titleOnly" preserve="1">
  <p:cSld name="Title Only">
    <p:spTree>
      $GRP
      <p:sp>
        $TITLE_NV
        <p:spPr/>
        <p:txBody><a:bodyPr/><a:lstStyle/><a:p><a:r><a:rPr lang="en-GB"/><a:t>Title</a:t></a:r></a:p></p:txBody>
      </p:sp>
    </p:spTree>
  </p:cSld>
  <p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr>
</p:sldLayout>
EOF

layoutRels() {
    echo "$HDR"
    echo "<Relationships $RELS>"
    echo "  <Relationship Id=\"rId1\" Type=\"$REL/$1\" Target=\"$2\"/>"
    echo '</Relationships>'
}
layoutRels slideMaster ../slideMasters/slideMaster1.xml > ppt/slideLayouts/_rels/slideLayout1.xml.rels

for i in "${!SLIDES[@]}"; do
    title=${SLIDES[$i]%%|*}
    line=${SLIDES[$i]#*|}
    n=$((i + 1))
    layoutRels slideLayout ../slideLayouts/slideLayout1.xml > "ppt/slides/_rels/slide$n.xml.rels"
    if [ $n = 1 ] && [ $blackFirst = 1 ]; then
        cat > "ppt/slides/slide$n.xml" <<EOF
$HDR
<p:sld $NS>
  <p:cSld>
    <p:bg><p:bgPr><a:solidFill><a:srgbClr val="000000"/></a:solidFill><a:effectLst/></p:bgPr></p:bg>
    <p:spTree>
      $GRP
    </p:spTree>
  </p:cSld>
  <p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr>
</p:sld>
EOF
        continue
    fi
    cat > "ppt/slides/slide$n.xml" <<EOF
$HDR
<p:sld $NS>
  <p:cSld>
    <p:spTree>
      $GRP
      <p:sp>
        $TITLE_NV
        <p:spPr/>
        <p:txBody><a:bodyPr/><a:lstStyle/><a:p><a:r><a:rPr lang="en-GB"/><a:t>$title</a:t></a:r></a:p></p:txBody>
      </p:sp>
      <p:sp>
        <p:nvSpPr><p:cNvPr id="3" name="TextBox 2"/><p:cNvSpPr txBox="1"/><p:nvPr/></p:nvSpPr>
        <p:spPr><a:xfrm><a:off x="838200" y="3886200"/><a:ext cx="10515600" cy="914400"/></a:xfrm><a:prstGeom prst="rect"><a:avLst/></a:prstGeom><a:noFill/></p:spPr>
        <p:txBody><a:bodyPr wrap="square" anchor="t"/><a:lstStyle/><a:p><a:pPr algn="ctr"/><a:r><a:rPr lang="en-GB" sz="2800"><a:solidFill><a:srgbClr val="FFFFFF"/></a:solidFill></a:rPr><a:t>$line</a:t></a:r></a:p></p:txBody>
      </p:sp>
    </p:spTree>
  </p:cSld>
  <p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr>
</p:sld>
EOF
done

clr() { echo "<a:$1><a:srgbClr val=\"$2\"/></a:$1>"; }
three() { echo "$1"; echo "$1"; echo "$1"; }
cat > ppt/theme/theme1.xml <<EOF
$HDR
<a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" name="Demo">
  <a:themeElements>
    <a:clrScheme name="Demo">
      <a:dk1><a:sysClr val="windowText" lastClr="000000"/></a:dk1>
      <a:lt1><a:sysClr val="window" lastClr="FFFFFF"/></a:lt1>
      $(clr dk2 1F3864) $(clr lt2 E7E6E6)
      $(clr accent1 4472C4) $(clr accent2 ED7D31) $(clr accent3 A5A5A5)
      $(clr accent4 FFC000) $(clr accent5 5B9BD5) $(clr accent6 70AD47)
      $(clr hlink 0563C1) $(clr folHlink 954F72)
    </a:clrScheme>
    <a:fontScheme name="Demo">
      <a:majorFont><a:latin typeface="Calibri"/><a:ea typeface=""/><a:cs typeface=""/></a:majorFont>
      <a:minorFont><a:latin typeface="Calibri"/><a:ea typeface=""/><a:cs typeface=""/></a:minorFont>
    </a:fontScheme>
    <a:fmtScheme name="Demo">
      <a:fillStyleLst>$(three '<a:solidFill><a:schemeClr val="phClr"/></a:solidFill>')</a:fillStyleLst>
      <a:lnStyleLst>$(three '<a:ln w="12700"><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:ln>')</a:lnStyleLst>
      <a:effectStyleLst>$(three '<a:effectStyle><a:effectLst/></a:effectStyle>')</a:effectStyleLst>
      <a:bgFillStyleLst>$(three '<a:solidFill><a:schemeClr val="phClr"/></a:solidFill>')</a:bgFillStyleLst>
    </a:fmtScheme>
  </a:themeElements>
  <a:objectDefaults/>
  <a:extraClrSchemeLst/>
</a:theme>
EOF

if command -v xmllint >/dev/null 2>&1; then
    find . -type f -print0 | xargs -0 xmllint --noout
fi
# The content types part comes first, as office packages conventionally have it.
rm -f "$out.part"
zip -q -X -D "$out.part" '[Content_Types].xml' $(find _rels docProps ppt -type f | sort)
mv -f "$out.part" "$out"
