#pragma once

#include "platform/ui/font.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

class TGridColumns;

// Cell style of a control column; only cbsCheck, cbsCheckBox and cbsColorBtn draw anything.
enum TBStyleValue { cbsAuto, cbsButton, cbsCheck, cbsCheckBox, cbsColorBtn, cbsNone };
// Text format; only tfAlphaCapsLock has an effect (upper-case typing).
enum TTFStyleValue { tfAlpha, tfAlphaCapsLock, tfNumeric, tfMoney };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// The properties of a control column that have been written through their setters.
enum TGColumnValue {
    cvColor, cvWidth, cvFont, cvAlignment, cvReadOnly, cvTitleColor, cvTitleCaption, cvTitleAlignment,
    cvTitleFont, cvFloater, cvTextFormat, cvButtonStyle, cvDoCellEvent
};

// Set of TGColumnValue, 16 bits as stored.
class TGColumnValues
{
public:
    TGColumnValues() = default;
    explicit TGColumnValues(quint16 bits) : m_bits(bits) {}
    bool contains(TGColumnValue v) const { return m_bits & bit(v); }
    void include(TGColumnValue v) { m_bits = quint16(m_bits | bit(v)); }
    void exclude(TGColumnValue v) { m_bits = quint16(m_bits & ~bit(v)); }
    bool isEmpty() const { return m_bits == 0; }
    quint16 bits() const { return m_bits; }
    bool operator==(const TGColumnValues &other) const { return m_bits == other.m_bits; }

private:
    static quint16 bit(TGColumnValue v) { return quint16(1u << unsigned(v)); }
    quint16 m_bits = 0;
};

// A control column of the column grid: decorates the grid column or field whose name equals
// its Title. Items are made by TGridColumns::Add and owned by their collection.
class TGColumn
{
public:
    ~TGColumn(); // frees the font, never the floater
    TGColumn(const TGColumn &) = delete;
    TGColumn &operator=(const TGColumn &) = delete;

    TGridColumns *Collection() const { return FCollection; }
    int Index() const;

    const QString &Title() const { return FTitle; }
    void SetTitle(const QString &Value);
    // Not owned, and not told when destroyed: a destroyed floater reads as none.
    QObject *Floater() const { return FFloater.data(); }
    void SetFloater(QObject *Value);
    const plat::Font &Font() const { return FFont; }
    void SetFont(const plat::Font &Value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    QColor Color() const { return FColor; }
    void SetColor(const QColor &Value);
    TBStyleValue ButtonStyle() const { return FButtonStyle; }
    void SetButtonStyle(TBStyleValue Value);
    bool DoCellEvent() const { return FDoCellEvent; }
    void SetDoCellEvent(bool Value);
    TTFStyleValue TextFormat() const { return FTextFormat; }
    void SetTextFormat(TTFStyleValue Value);

    TGColumnValues AssignedValues() const { return FAssignedValues; }
    void SetAssignedValues(TGColumnValues Value) { FAssignedValues = Value; }

    // Copies every property (the floater reference too, and AssignedValues) and reports one change.
    void Assign(const TGColumn &Source);

private:
    friend class TGridColumns;
    explicit TGColumn(TGridColumns *Collection);
    void Changed();

    TGridColumns *FCollection;
    QString FTitle;
    QPointer<QObject> FFloater;
    plat::Font FFont;
    TAlignment FAlignment = taLeftJustify;
    QColor FColor{0, 0, 0};
    TBStyleValue FButtonStyle = cbsAuto;
    bool FDoCellEvent = false;
    TTFStyleValue FTextFormat = tfAlpha;
    TGColumnValues FAssignedValues;
};
