#pragma once

#include <QStringList>
#include <QTextEdit>

namespace plat {

// A multi-line text control holding lines, optionally read-only and centred.
class Memo final : public QTextEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Memo)

public:
    explicit Memo(QWidget *parent = nullptr);
    ~Memo() override;

    void setLines(const QStringList &lines);
    QStringList lines() const;
    void setCentred(bool on);

private:
    void applyAlignment();
    bool m_centred = false;
};

} // namespace plat
