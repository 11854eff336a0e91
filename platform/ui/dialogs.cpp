/*
 * Sends every message box, file or folder dialog and modal form through one DialogResponder. The
 * Dialogs functions use the responder set by setResponder, else a lazily made WidgetResponder that
 * shows real Qt dialogs owned by ownerWindow. Message requests map the MsgButtons flags to
 * standard buttons, and the pressed button back to a ModalResult, through one table. A modal form
 * runs in a local event loop that ends when the form emits hidden; showModal first makes the main
 * form its owner.
 */
#include "dialogs.h"

#include "application.h"
#include "form.h"
#include "picturedialog.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>

namespace plat {
namespace {

QMessageBox::Icon iconFor(MsgType type)
{
    switch (type) {
    case MsgType::Warning: return QMessageBox::Warning;
    case MsgType::Error: return QMessageBox::Critical;
    case MsgType::Information: return QMessageBox::Information;
    case MsgType::Confirmation: return QMessageBox::Question;
    case MsgType::Custom: break;
    }
    return QMessageBox::NoIcon;
}

QString titleFor(MsgType type)
{
    switch (type) {
    case MsgType::Warning: return QStringLiteral("Warning");
    case MsgType::Error: return QStringLiteral("Error");
    case MsgType::Information: return QStringLiteral("Information");
    case MsgType::Confirmation: return QStringLiteral("Confirm");
    case MsgType::Custom: break;
    }
    // Custom, and any value the switch does not name, takes the application's display name as its
    // title.
    return QApplication::applicationDisplayName();
}

// The window a message or file dialog belongs to, so that the window manager keeps it above that
// window and Qt centres it there: the modal form in front, else the main window once shown.
// Never the display screen, even when it is the active window: the audience would see the box.
QWidget *ownerWindow()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    Form *main = Application::mainForm();
    return main && main->isVisible() ? main : nullptr;
}

// Real dialogs, for the running program.
class WidgetResponder final : public DialogResponder
{
public:
    ModalResult message(const MessageRequest &request) override
    {
        QMessageBox box(request.plain ? QMessageBox::NoIcon : iconFor(request.type),
                        request.plain ? QApplication::applicationDisplayName() : titleFor(request.type),
                        request.text, QMessageBox::NoButton, ownerWindow());
        // A plain box offers just OK, whatever buttons the request names.
        const MsgButtons b = request.plain ? MsgButtons::okOnly() : request.buttons;
        struct Pair { bool on; QMessageBox::StandardButton button; ModalResult result; };
        const Pair pairs[] = {
            {b.yes, QMessageBox::Yes, ModalResult::Yes},       {b.no, QMessageBox::No, ModalResult::No},
            {b.ok, QMessageBox::Ok, ModalResult::Ok},          {b.cancel, QMessageBox::Cancel, ModalResult::Cancel},
            {b.abort, QMessageBox::Abort, ModalResult::Abort}, {b.retry, QMessageBox::Retry, ModalResult::Retry},
            {b.ignore, QMessageBox::Ignore, ModalResult::Ignore}, {b.close, QMessageBox::Close, ModalResult::Close},
            {b.help, QMessageBox::Help, ModalResult::Help},
        };
        QMessageBox::StandardButtons set;
        for (const Pair &p : pairs)
            if (p.on)
                set |= p.button;
        // With no button flag set, an OK button is shown so the box can still be closed.
        box.setStandardButtons(set == QMessageBox::NoButton ? QMessageBox::StandardButtons(QMessageBox::Ok) : set);
        const int answer = box.exec();
        for (const Pair &p : pairs)
            if (answer == p.button)
                return p.result;
        // The answer matches no table entry when the box is closed without a button, for instance
        // by Escape. That counts as Cancel when Cancel was offered, else as None.
        return b.cancel ? ModalResult::Cancel : ModalResult::None;
    }

    std::optional<QString> file(const FileRequest &request) override
    {
        QString chosen;
        switch (request.kind) {
        case FileRequest::Kind::OpenPicture:
            return PictureDialog::run(request, ownerWindow());
        case FileRequest::Kind::Open:
            // An empty proposed name starts the dialog in initialDir; otherwise the proposed name
            // is used in its place.
            chosen = QFileDialog::getOpenFileName(ownerWindow(), request.title,
                                                  request.fileName.isEmpty() ? request.initialDir : request.fileName,
                                                  request.filter);
            break;
        case FileRequest::Kind::Save:
            chosen = QFileDialog::getSaveFileName(ownerWindow(), request.title,
                                                  request.fileName.isEmpty() ? request.initialDir : request.fileName,
                                                  request.filter, nullptr, QFileDialog::DontConfirmOverwrite);
            break;
        case FileRequest::Kind::Folder:
            return folder(request);
        }
        // Qt returns an empty string on cancel, which becomes nullopt.
        if (chosen.isEmpty())
            return std::nullopt;
        return chosen;
    }

    // File-system folders only, and no way to make one.
    static std::optional<QString> folder(const FileRequest &request)
    {
        QFileDialog dialog(ownerWindow(), request.title, request.initialDir);
        dialog.setFileMode(QFileDialog::Directory);
        // The Qt-made dialog is needed so the new-folder button can be found by object name and
        // hidden below.
        dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly | QFileDialog::DontUseNativeDialog);
        if (auto *newFolder = dialog.findChild<QWidget *>(QStringLiteral("newFolderButton")))
            newFolder->hide();
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    }

    ModalResult modal(Form &form) override
    {
        // Cleared first so that a result left from an earlier showing is never returned.
        form.setModalResult(ModalResult::None);
        form.setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        // The form may be deleted while the loop runs; the guard turns that case into Cancel
        // rather than a use of the freed form.
        QPointer<Form> guard(&form);
        QObject::connect(&form, &Form::hidden, &loop, &QEventLoop::quit);
        form.show();
        form.activateWindow();
        loop.exec();
        if (!guard)
            return ModalResult::Cancel;
        form.setWindowModality(Qt::NonModal);
        // A form hidden without any result set counts as Cancel.
        return form.modalResult() == ModalResult::None ? ModalResult::Cancel : form.modalResult();
    }

    void beep() override { QApplication::beep(); }
};

WidgetResponder &widgetResponder()
{
    static WidgetResponder instance;
    return instance;
}

DialogResponder *g_responder = nullptr;

} // namespace

namespace Dialogs {

void setResponder(DialogResponder *responder)
{
    g_responder = responder;
}

DialogResponder &responder()
{
    return g_responder ? *g_responder : widgetResponder();
}

ModalResult message(const MessageRequest &request)
{
    return responder().message(request);
}

std::optional<QString> file(const FileRequest &request)
{
    return responder().file(request);
}

ModalResult showModal(Form &form)
{
    // The main form becomes the owner of every other modal form, never of itself.
    if (Form *main = Application::mainForm(); main && main != &form)
        form.setOwner(main);
    return responder().modal(form);
}

} // namespace Dialogs
} // namespace plat
