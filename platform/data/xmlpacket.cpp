/*
 * Reads and writes the data packet as bytes. decode turns bytes into text: UTF-8 when a byte-order
 * mark or a declared encoding says so, otherwise the code page. Parser then builds a Node tree of
 * elements and attributes, recording each element's span in that text, and parse maps
 * DATAPACKET/METADATA/FIELDS, PARAMS and ROWDATA into a Packet. write goes the other way in one
 * pass, after checkName has vetted every name, emitting values through appendValue and kept row
 * text through appendSource. Both directions use codePointAt, so a surrogate pair counts and
 * converts as one character.
 */
#include "xmlpacket.h"

#include "codepage.h"
#include "exception.h"

#include <QHash>

namespace plat::XmlPacket {

namespace {

// One parsed element: its name, its attributes in document order with duplicates kept, its child
// elements, and the half-open range [from, to) of its text, from '<' to just past its final '>'.
struct Node
{
    QString name;
    Attributes attributes;
    std::vector<Node> children;
    qsizetype from = 0, to = 0; // the element's text in the document

    // Gives the first child of that name, or null when there is none; later children of the same
    // name are never reached.
    const Node *child(const QString &n) const
    {
        for (const Node &c : children) {
            if (c.name == n)
                return &c;
        }
        return nullptr;
    }
    // Compares names only, so an attribute with an empty value still counts.
    bool hasAttribute(QStringView n) const
    {
        for (const auto &a : attributes) {
            if (a.first == n)
                return true;
        }
        return false;
    }
};

// Every read failure ends here, as a DataSetError whose text starts "Not a readable data packet:".
[[noreturn]] void malformed(const QString &what)
{
    throw DataSetError(QStringLiteral("Not a readable data packet: %1").arg(what));
}

// A small reader for the packet's subset of XML: elements and attributes; text, comments,
// processing instructions and CDATA are skipped.
class Parser
{
public:
    // Keeps a reference, not a copy, so the text must outlive the parser; in parse the parser is a
    // temporary over a local string.
    explicit Parser(const QString &text) : s(text) {}

    // Allows blanks, declarations, comments and a DOCTYPE before and after the single root
    // element; anything else left over is an error, so a second root element fails.
    Node document()
    {
        skipMisc();
        if (!at(u"<"))
            error(QStringLiteral("no root element"));
        Node root = element(0);
        skipMisc();
        if (i < s.size())
            error(QStringLiteral("text after the root element"));
        return root;
    }

private:
    const QString &s;
    // The read position: an index into s in UTF-16 units that only ever moves forward.
    qsizetype i = 0;

    // The position in the message is i in UTF-16 units of the decoded text, not a byte offset into
    // the packet.
    [[noreturn]] void error(const QString &what) const
    {
        malformed(QStringLiteral("%1 (at character %2)").arg(what).arg(i));
    }

    // False at the end of the text, since mid past the end gives an empty view.
    bool at(QStringView token) const { return QStringView(s).mid(i).startsWith(token); }

    // Leaves i just past the first occurrence of token at or after i; for example, at "<!-- a
    // -->x" it stops on the x.
    void skipTo(QStringView token)
    {
        const qsizetype end = s.indexOf(token, i);
        if (end < 0)
            error(QStringLiteral("'%1' missing").arg(token));
        i = end + token.size();
    }

    void skipBlanks()
    {
        while (i < s.size() && (s[i] == u' ' || s[i] == u'\t' || s[i] == u'\r' || s[i] == u'\n'))
            ++i;
    }

    // Loops because these items may follow one another in any order, each with blanks before it.
    void skipMisc()
    {
        for (;;) {
            skipBlanks();
            if (at(u"<?"))
                skipTo(u"?>");
            else if (at(u"<!--"))
                skipTo(u"-->");
            else if (at(u"<!DOCTYPE"))
                skipTo(u">");
            else
                return;
        }
    }

public:
    // Public so that checkName accepts exactly the names that name() reads. Letters and digits are
    // any Unicode ones, and nothing stops a name from starting with a digit or '-'.
    static bool nameChar(QChar c)
    {
        return c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.' || c == u':';
    }

private:
    // Consumes at least one name character or fails; it stops at the first other character without
    // looking at what it is.
    QString name()
    {
        const qsizetype from = i;
        while (i < s.size() && nameChar(s[i]))
            ++i;
        if (i == from)
            error(QStringLiteral("a name was expected"));
        return s.mid(from, i - from);
    }

    // Reads a value quoted with ' or " starting at i and leaves i past the closing quote; the
    // other kind of quote stands for itself inside. References are decoded, and a raw '<' is
    // refused.
    QString value()
    {
        if (i >= s.size() || (s[i] != u'"' && s[i] != u'\''))
            error(QStringLiteral("a quoted attribute value was expected"));
        const QChar quote = s[i++];
        QString out;
        while (i < s.size() && s[i] != quote) {
            const QChar c = s[i];
            if (c == u'<')
                error(QStringLiteral("'<' inside an attribute value"));
            if (c != u'&') {
                out += c;
                ++i;
                continue;
            }
            // Looked for within the longest reference only: a file of ampersands stays linear.
            const qsizetype near = QStringView(s).mid(i, 13).indexOf(u';');
            // The 13-character window starts at '&', so the ';' must lie within the next twelve
            // characters; "&#x10FFFF;" needs ten.
            if (near < 0)
                error(QStringLiteral("an unterminated character reference"));
            const qsizetype semi = i + near;
            const QString ref = s.mid(i + 1, semi - i - 1);
            i = semi + 1;
            if (ref == u"lt")
                out += u'<';
            else if (ref == u"gt")
                out += u'>';
            else if (ref == u"amp")
                out += u'&';
            else if (ref == u"apos")
                out += u'\'';
            else if (ref == u"quot")
                out += u'"';
            else if (ref.startsWith(u'#')) {
                bool ok = false;
                // A "#x" or "#X" prefix reads hex, otherwise decimal: "&#65;" and "&#x41;" both
                // give 'A'. An empty number, or one with other characters, fails toUInt.
                const uint code = ref.startsWith(u"#x") || ref.startsWith(u"#X") ? ref.mid(2).toUInt(&ok, 16)
                                                                                  : ref.mid(1).toUInt(&ok, 10);
                // Zero, anything past U+10FFFF and surrogate code points are refused, so each
                // accepted code becomes one or two valid UTF-16 units.
                if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                    error(QStringLiteral("a bad character reference '&%1;'").arg(ref));
                out += QStringView(QChar::fromUcs4(code)); // fromUcs4 on a string would drop U+FEFF
            } else {
                error(QStringLiteral("an unknown entity '&%1;'").arg(ref));
            }
        }
        // Reached only when the text ended before the closing quote.
        if (i >= s.size())
            error(QStringLiteral("an unterminated attribute value"));
        ++i;
        return out;
    }

    // Reads the element whose '<' is at i, with its attributes and children, and returns with i
    // just past its end. depth is 0 at the root, so at most 33 levels nest before the error.
    Node element(int depth)
    {
        if (depth > 32)
            error(QStringLiteral("elements nested too deeply"));
        Node node;
        node.from = i++; // '<'
        // No blanks are allowed between '<' and the name.
        node.name = name();
        for (;;) {
            skipBlanks();
            // A self-closing element has no children, and its span ends just past the '>'.
            if (at(u"/>")) {
                i += 2;
                node.to = i;
                return node;
            }
            if (at(u">")) {
                ++i;
                break;
            }
            // Attributes need no blanks between them, and a repeated attribute name is added again
            // rather than refused.
            QString attr = name();
            skipBlanks();
            if (!at(u"="))
                error(QStringLiteral("'=' expected after attribute %1").arg(attr));
            ++i;
            skipBlanks();
            node.attributes.emplace_back(std::move(attr), value());
        }
        // Text between tags is skipped by jumping to the next '<', so character data, and any '&'
        // in it, is never examined.
        for (;;) {
            const qsizetype lt = s.indexOf(u'<', i);
            if (lt < 0)
                error(QStringLiteral("element %1 is not closed").arg(node.name));
            i = lt;
            if (at(u"</")) {
                i += 2;
                const QString closing = name();
                // The closing name must match the opening one exactly, which also catches crossed
                // nesting such as <a><b></a>.
                if (closing != node.name)
                    error(QStringLiteral("</%1> closes <%2>").arg(closing, node.name));
                skipBlanks();
                if (!at(u">"))
                    error(QStringLiteral("'>' expected"));
                ++i;
                node.to = i;
                return node;
            }
            // CDATA is skipped whole, so a '<' inside it does not start an element.
            if (at(u"<!--"))
                skipTo(u"-->");
            else if (at(u"<![CDATA["))
                skipTo(u"]]>");
            else if (at(u"<?"))
                skipTo(u"?>");
            else
                node.children.push_back(element(depth + 1));
        }
    }
};

// A UTF-8 byte-order mark is dropped before decoding as UTF-8. A declaration whose text after
// "encoding" names utf-8 or utf8, in any case, also selects UTF-8. Everything else, including
// other declared encodings, goes through the code page.
QString decode(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("<?xml")) {
        const qsizetype end = bytes.indexOf("?>");
        // Only the declaration is searched; with no "?>" the slice is empty and nothing is found.
        const QByteArray decl = bytes.left(end < 0 ? 0 : end).toLower();
        const qsizetype enc = decl.indexOf("encoding");
        if (enc >= 0) {
            const QByteArray rest = decl.mid(enc);
            if (rest.contains("utf-8") || rest.contains("utf8"))
                return QString::fromUtf8(bytes);
        }
    }
    return CodePage::fromAnsi(bytes);
}

// The nine characters that an attribute value never holds as themselves.
const char *escapeOf(char32_t c)
{
    switch (c) {
    case U'<': return "&lt;";
    case U'>': return "&gt;";
    case U'&': return "&amp;";
    case U'\'': return "&apos;";
    case U'"': return "&quot;";
    case U'\r': return "&#013;";
    case U'\n': return "&#010;";
    case U'\t': return "&#009;";
    case U'\\': return "&#092;";
    default: return nullptr;
    }
}

// Writes a decimal reference: code 20013 gives "&#20013;", which value() reads back.
void appendReference(QByteArray &out, char32_t code)
{
    out += "&#";
    out += QByteArray::number(uint(code));
    out += ';';
}

// The code point at text[k], a surrogate pair taken whole (k then stands on its second half).
char32_t codePointAt(const QString &text, qsizetype &k)
{
    // A high surrogate followed by a low one combines into one code point; a lone half is returned
    // as its own unit value.
    if (text[k].isHighSurrogate() && k + 1 < text.size() && text[k + 1].isLowSurrogate()) {
        ++k;
        return QChar::surrogateToUcs4(text[k - 1], text[k]);
    }
    return text[k].unicode();
}

// A character in the code page, or as a reference when the code page lacks it, so it is not lost.
void appendCharacter(QByteArray &out, char32_t c)
{
    bool lossless = true;
    // Not QString::fromUcs4, which drops U+FEFF as a byte-order mark.
    const QByteArray b = CodePage::toAnsi(QStringView(QChar::fromUcs4(c)).toString(), &lossless);
    // When the code page cannot hold c, the reference is written instead, so value() reads back
    // the same code point.
    if (lossless)
        out += b;
    else
        appendReference(out, c);
}

// The attribute text of a value in the code page: escaped, and cut to `width` bytes (0: no cut).
void appendValue(QByteArray &out, const QString &value, int width)
{
    // bytes counts code points taken from value, not output bytes: with width 3, "a&bc" writes
    // "a&amp;b".
    int bytes = 0;
    for (qsizetype k = 0; k < value.size(); ++k) {
        // The check comes before each character, so exactly min(width, code points) characters are
        // written; fitsWidth counts the same way.
        if (width > 0 && bytes >= width)
            break;
        ++bytes;
        const char32_t c = codePointAt(value, k);
        if (const char *escaped = escapeOf(c))
            out += escaped;
        else
            appendCharacter(out, c);
    }
}

// Text kept as read: only characters that the code page lacks change (into references).
void appendSource(QByteArray &out, const QString &source)
{
    // Unlike appendValue this escapes nothing, because the source already holds its escapes as
    // read; a surrogate pair still converts as one character.
    for (qsizetype k = 0; k < source.size(); ++k)
        appendCharacter(out, codePointAt(source, k));
}

// The name goes through the code page unchecked here; write has already run it through checkName.
void appendAttribute(QByteArray &out, const QString &name, const QString &value, int width = 0)
{
    out += ' ';
    out += CodePage::toAnsi(name);
    out += "=\"";
    appendValue(out, value, width);
    out += '"';
}

// A name the reader takes back as it was written: name characters only, each with a byte in
// the code page.
void checkName(const QString &name)
{
    // An empty name, or one with a character outside the code page, fails first; after that every
    // character must pass Parser::nameChar.
    bool readable = !name.isEmpty() && CodePage::fitsAnsi(name);
    for (qsizetype k = 0; readable && k < name.size(); ++k)
        readable = Parser::nameChar(name[k]);
    if (!readable)
        throw DataSetError(QStringLiteral("Cannot write the data packet: '%1' is not a valid field or attribute "
                                          "name")
                               .arg(name));
}

} // namespace

// Escapes per UTF-16 unit into a QString rather than into bytes; only escapeOf's nine characters
// change, so a surrogate pair passes through untouched.
QString escapeAttribute(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (const char *escaped = escapeOf(c.unicode()))
            out += QLatin1String(escaped);
        else
            out += c;
    }
    return out;
}

// DATAPACKET must be the root, with METADATA and FIELDS inside; PARAMS and ROWDATA may be missing,
// which gives no params and no rows. Elements with other names under FIELDS or ROWDATA are
// skipped.
Packet parse(const QByteArray &bytes, bool keepRowSources)
{
    const QString text = decode(bytes);
    const Node root = Parser(text).document();
    if (root.name != u"DATAPACKET")
        malformed(QStringLiteral("the root element is %1, not DATAPACKET").arg(root.name));
    const Node *meta = root.child(QStringLiteral("METADATA"));
    if (!meta)
        malformed(QStringLiteral("METADATA is missing"));
    const Node *fields = meta->child(QStringLiteral("FIELDS"));
    if (!fields)
        malformed(QStringLiteral("FIELDS is missing"));

    Packet packet;
    for (const Node &f : fields->children) {
        if (f.name != u"FIELD")
            continue;
        FieldDef def;
        bool named = false;
        // Attributes are taken in document order, so a repeated attrname, fieldtype or WIDTH keeps
        // the last one; any other attribute goes to extra for write.
        for (const auto &[key, value] : f.attributes) {
            if (key == u"attrname") {
                def.name = value;
                named = true;
            } else if (key == u"fieldtype") {
                def.type = value;
            } else if (key == u"WIDTH") {
                bool ok = false;
                def.width = value.toInt(&ok);
                // Negative or non-numeric widths fail; WIDTH="0" is accepted and means no cut.
                if (!ok || def.width < 0)
                    malformed(QStringLiteral("field %1 has a bad WIDTH '%2'").arg(def.name, value));
            } else {
                def.extra.emplace_back(key, value);
            }
        }
        // attrname="" is refused as well as a missing attrname, since a field needs a name its ROW
        // attributes can carry.
        if (!named || def.name.isEmpty())
            malformed(QStringLiteral("a FIELD has no attrname"));
        packet.fields.push_back(def);
    }
    if (const Node *params = meta->child(QStringLiteral("PARAMS"))) {
        packet.params = params->attributes;
        packet.changeLog = params->hasAttribute(u"CHANGE_LOG");
    }

    // Fields by name, so a row costs its own length; fields of one name take that name's
    // attributes in order, so duplicates stay apart by position.
    QHash<QString, std::vector<size_t>> fieldsByName;
    for (size_t k = 0; k < packet.fields.size(); ++k)
        fieldsByName[packet.fields[k].name].push_back(k);
    if (const Node *rowData = root.child(QStringLiteral("ROWDATA"))) {
        QHash<QString, size_t> taken;
        for (const Node &r : rowData->children) {
            if (r.name != u"ROW")
                continue;
            // One slot per field, each NULL until an attribute fills it, so a missing attribute
            // stays NULL.
            std::vector<std::optional<QString>> row(packet.fields.size());
            taken.clear();
            for (const auto &[key, value] : r.attributes) {
                const auto named = fieldsByName.constFind(key);
                if (named == fieldsByName.cend())
                    continue;
                // taken counts the attributes of this name the row has used so far: for fields A,
                // B, A and ROW A="1" A="2" A="3", slots 0 and 2 get "1" and "2" and the third is
                // dropped.
                size_t &next = taken[key];
                if (next < named->size())
                    row[(*named)[next++]] = value;
            }
            // One RowState in any ROW is enough, and the flag stays set for the rest of the
            // packet.
            packet.changeLog = packet.changeLog || r.hasAttribute(u"RowState");
            packet.rows.push_back(std::move(row));
            // The slice runs from the ROW's '<' to just past its end, so write can emit it
            // unchanged; with the flag set, rowSources gets one entry per ROW.
            if (keepRowSources)
                packet.rowSources.push_back(text.mid(r.from, r.to - r.from));
        }
    }
    return packet;
}

// Counts code points as appendValue does, so a surrogate pair counts once: with width 2, "a", one
// supplementary character and "b" make three and do not fit.
bool fitsWidth(const QString &value, int width)
{
    qsizetype characters = 0;
    for (qsizetype k = 0; k < value.size(); ++k, ++characters)
        codePointAt(value, k);
    return width <= 0 || characters <= width;
}

// Checks every name first, so a bad one throws before any output exists; values are not checked,
// since appendValue escapes them and references what the code page lacks.
QByteArray write(const Packet &packet)
{
    for (const FieldDef &f : packet.fields) {
        checkName(f.name);
        for (const auto &extra : f.extra)
            checkName(extra.first);
    }
    for (const auto &param : packet.params)
        checkName(param.first);
    QByteArray out = "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    for (const FieldDef &f : packet.fields) {
        out += "<FIELD";
        appendAttribute(out, QStringLiteral("attrname"), f.name);
        appendAttribute(out, QStringLiteral("fieldtype"), f.type);
        // A width of 0 is left out, matching parse, which gives 0 when WIDTH is absent.
        if (f.width > 0)
            appendAttribute(out, QStringLiteral("WIDTH"), QString::number(f.width));
        for (const auto &[key, value] : f.extra)
            appendAttribute(out, key, value);
        out += "/>";
    }
    out += "</FIELDS><PARAMS";
    for (const auto &[key, value] : packet.params)
        appendAttribute(out, key, value);
    out += "/></METADATA><ROWDATA>";
    for (size_t r = 0; r < packet.rows.size(); ++r) {
        // A row with a kept source is copied as read even if rows[r] differs, so a caller that
        // changes a row must empty its source. A rowSources shorter than rows, or an empty entry,
        // falls back to the values.
        if (r < packet.rowSources.size() && !packet.rowSources[r].isEmpty()) {
            appendSource(out, packet.rowSources[r]);
            continue;
        }
        const auto &row = packet.rows[r];
        out += "<ROW";
        // Only slots that both the row and the fields have are written; nullopt slots are left
        // out, and parse reads them back as NULL.
        for (size_t k = 0; k < packet.fields.size() && k < row.size(); ++k) {
            if (row[k])
                appendAttribute(out, packet.fields[k].name, *row[k], packet.fields[k].width);
        }
        out += "/>";
    }
    out += "</ROWDATA></DATAPACKET>";
    return out;
}

} // namespace plat::XmlPacket
