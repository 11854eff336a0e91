#include "memo.h"

#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>

namespace plat {

Memo::Memo(QWidget *parent)
    : QTextEdit(parent)
{
    setAcceptRichText(false);
}

Memo::~Memo() = default;

void Memo::setLines(const QStringList &lines)
{
    setPlainText(lines.join(u'\n'));
    applyAlignment();
}

QStringList Memo::lines() const
{
    QStringList out;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        out << b.text();
    return out;
}

void Memo::setCentred(bool on)
{
    m_centred = on;
    applyAlignment();
}

void Memo::applyAlignment()
{
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(m_centred ? Qt::AlignHCenter : Qt::AlignLeft);
    all.mergeBlockFormat(format);
}

} // namespace plat
