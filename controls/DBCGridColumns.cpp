/*
 * Keeps the owned list of control columns and their properties. Each property setter here records
 * its property in AssignedValues and calls Changed, which passes the item to the collection's
 * Update and from there to OnUpdate if one is set. Items are created only through Add, since the
 * constructor is private. They stay valid until Delete, Clear or a collection Assign destroys
 * them.
 */
#include "DBCGridColumns.h"

#include "platform/data/exception.h"

// ---- TGColumn ------------------------------------------------------------------------------

TGColumn::TGColumn(TGridColumns *Collection)
    : FCollection(Collection)
{
}

TGColumn::~TGColumn() = default;

// Searches the owning collection linearly for this pointer and returns -1 if the item has no
// collection or is not in it.
int TGColumn::Index() const
{
    if (!FCollection)
        return -1;
    for (int i = 0; i < FCollection->Count(); ++i)
        if (FCollection->GetColumn(i) == this)
            return i;
    return -1;
}

void TGColumn::Changed()
{
    if (FCollection)
        FCollection->Update(this);
}

void TGColumn::SetTitle(const QString &Value)
{
    if (FAssignedValues.contains(cvTitleCaption) && Value == FTitle)
        return;
    FTitle = Value;
    FAssignedValues.include(cvTitleCaption);
    Changed();
}

void TGColumn::SetFloater(QObject *Value)
{
    // The extra FFloater test means a null or destroyed floater never counts as unchanged, so
    // setting nullptr reports every time.
    if (FAssignedValues.contains(cvFloater) && Value == FFloater.data() && FFloater)
        return;
    FFloater = Value;
    FAssignedValues.include(cvFloater);
    Changed();
}

void TGColumn::SetFont(const plat::Font &Value)
{
    // Unlike the other setters there is no equality check, so every call reports a change.
    FFont = Value;
    FAssignedValues.include(cvFont);
    Changed();
}

void TGColumn::SetAlignment(TAlignment Value)
{
    // Skipping needs the property to be already assigned as well as equal, so the first write
    // always marks it and reports. On a new column SetAlignment(taLeftJustify) equals the default
    // but still reports; only a second identical call returns here.
    if (FAssignedValues.contains(cvAlignment) && Value == FAlignment)
        return;
    FAlignment = Value;
    FAssignedValues.include(cvAlignment);
    Changed();
}

void TGColumn::SetColor(const QColor &Value)
{
    if (FAssignedValues.contains(cvColor) && Value == FColor)
        return;
    FColor = Value;
    FAssignedValues.include(cvColor);
    Changed();
}

void TGColumn::SetButtonStyle(TBStyleValue Value)
{
    if (FAssignedValues.contains(cvButtonStyle) && Value == FButtonStyle)
        return;
    FButtonStyle = Value;
    FAssignedValues.include(cvButtonStyle);
    Changed();
}

void TGColumn::SetDoCellEvent(bool Value)
{
    if (FAssignedValues.contains(cvDoCellEvent) && Value == FDoCellEvent)
        return;
    FDoCellEvent = Value;
    FAssignedValues.include(cvDoCellEvent);
    Changed();
}

void TGColumn::SetTextFormat(TTFStyleValue Value)
{
    if (FAssignedValues.contains(cvTextFormat) && Value == FTextFormat)
        return;
    FTextFormat = Value;
    FAssignedValues.include(cvTextFormat);
    Changed();
}

void TGColumn::Assign(const TGColumn &Source)
{
    if (&Source == this)
        return;
    // The owning collection is not copied, so the item stays where it is, and all fields are
    // written before the single Changed.
    FTitle = Source.FTitle;
    FFloater = Source.FFloater;
    FFont = Source.FFont;
    FAlignment = Source.FAlignment;
    FColor = Source.FColor;
    FButtonStyle = Source.FButtonStyle;
    FDoCellEvent = Source.FDoCellEvent;
    FTextFormat = Source.FTextFormat;
    FAssignedValues = Source.FAssignedValues;
    Changed();
}

// ---- TGridColumns --------------------------------------------------------------------------

TGridColumns::TGridColumns() = default;

TGridColumns::~TGridColumns()
{
    // Items going now must not report to a collection that is half gone.
    OnUpdate = nullptr;
}

TGColumn *TGridColumns::Add()
{
    // The collection owns each item through unique_ptr, and the returned raw pointer is valid
    // until the item is erased.
    FItems.push_back(std::unique_ptr<TGColumn>(new TGColumn(this)));
    return FItems.back().get();
}

void TGridColumns::Delete(int Index)
{
    if (Index < 0 || Index >= Count())
        throw plat::Exception(QStringLiteral("List index out of bounds (%1)").arg(Index));
    // Erasing shifts later items down by one, so their Index drops, and no change is reported.
    FItems.erase(FItems.begin() + Index);
}

void TGridColumns::Clear()
{
    FItems.clear();
}

TGColumn *TGridColumns::GetColumn(int Index) const
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    return FItems[std::size_t(Index)].get();
}

void TGridColumns::SetColumn(int Index, const TGColumn &Value)
{
    TGColumn *stored = GetColumn(Index);
    // Unlike GetColumn, an out-of-range index throws here.
    if (!stored)
        throw plat::Exception(QStringLiteral("List index out of bounds (%1)").arg(Index));
    stored->Assign(Value);
}

void TGridColumns::Assign(const TGridColumns &Source)
{
    if (&Source == this)
        return;
    // Clearing destroys every old item, so earlier pointers dangle; the self-check above keeps the
    // source from being emptied before it is copied. OnUpdate hears one call per copied column.
    FItems.clear();
    for (int i = 0; i < Source.Count(); ++i)
        Add()->Assign(*Source.GetColumn(i));
}

void TGridColumns::Update(TGColumn *Item)
{
    if (OnUpdate)
        OnUpdate(Item);
}
