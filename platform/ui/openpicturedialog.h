#pragma once

#include <QObject>
#include <QString>

namespace plat {

// The open-picture dialog component: executes through the dialogs seam, so tests answer it.
// With no filter of its own the dialog lists every picture format the program loads.
class OpenPictureDialog final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OpenPictureDialog)

public:
    explicit OpenPictureDialog(QObject *parent = nullptr);
    ~OpenPictureDialog() override;

    // True when the operator confirmed a name; fileName() then holds it.
    bool execute();
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &name) { m_fileName = name; }
    QString filter;
    QString title;
    QString initialDir;

private:
    QString m_fileName;
};

} // namespace plat
