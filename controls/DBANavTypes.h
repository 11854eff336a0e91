#pragma once

#include <QObject>
#include <QtGlobal>

#include <functional>
#include <initializer_list>

// The navigator's buttons; every per-button table and loop runs in this order.
enum TNavigateBtn : quint8 { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };
inline constexpr int NavigateBtnCount = nbRefresh + 1;

enum TNavButtonStyleItem : quint8 { nsAllowTimer, nsFocusRect };

// A small set of enumeration members, held in 16 bits.
template<typename E>
class TEnumSet
{
public:
    constexpr TEnumSet() = default;
    constexpr TEnumSet(std::initializer_list<E> members)
    {
        for (E m : members)
            m_bits = quint16(m_bits | bit(m));
    }
    constexpr bool contains(E member) const { return (m_bits & bit(member)) != 0; }
    constexpr TEnumSet with(E member) const { TEnumSet s = *this; s.m_bits = quint16(m_bits | bit(member)); return s; }
    constexpr TEnumSet without(E member) const { TEnumSet s = *this; s.m_bits = quint16(m_bits & ~bit(member)); return s; }
    constexpr bool isEmpty() const { return m_bits == 0; }
    constexpr quint16 bits() const { return m_bits; }
    constexpr bool operator==(const TEnumSet &) const = default;

private:
    static constexpr quint16 bit(E member) { return quint16(1u << unsigned(member)); }
    quint16 m_bits = 0;
};

using TButtonSet = TEnumSet<TNavigateBtn>;
using TNavButtonStyle = TEnumSet<TNavButtonStyleItem>; // nsFocusRect carries no behaviour

inline constexpr TButtonSet AllNavigateButtons{nbFirst, nbPrior, nbNext, nbLast, nbInsert,
                                               nbDelete, nbEdit, nbPost, nbCancel, nbRefresh};

// The navigator's click and after-find events: which button.
using ENavClick = std::function<void(QObject *Sender, TNavigateBtn Button)>;
