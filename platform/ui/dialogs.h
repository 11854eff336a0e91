#pragma once

#include "services.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace plat {

class Form;

struct MessageRequest
{
    QString text;
    MsgType type = MsgType::Information;
    MsgButtons buttons;
    int helpContext = 0;
    bool plain = false; // a plain message box (showMessage)
};

// A folder request (Kind::Folder) asks for an existing file-system folder: its title is the
// instruction text, its initial folder where browsing starts (empty: nowhere in particular).
struct FileRequest
{
    enum class Kind { Open, Save, OpenPicture, Folder };
    Kind kind = Kind::Open;
    QString title;
    QString fileName;   // proposed name
    QString filter;     // "Description (*.a *.b);;..." ; empty: all files
    QString initialDir;
};

// The one seam through which every modal interaction passes: message boxes, file and folder
// dialogs and modal forms. The default answers with real dialogs; tests install their own.
class DialogResponder
{
public:
    virtual ~DialogResponder() = default;
    virtual ModalResult message(const MessageRequest &request) = 0;
    virtual std::optional<QString> file(const FileRequest &request) = 0; // nullopt: cancelled
    // Shows the form modally and returns its modal result.
    virtual ModalResult modal(Form &form) = 0;
    virtual void beep() {}
};

namespace Dialogs {

void setResponder(DialogResponder *responder); // nullptr: the real dialogs again
DialogResponder &responder();

ModalResult message(const MessageRequest &request);
std::optional<QString> file(const FileRequest &request);
ModalResult showModal(Form &form);

} // namespace Dialogs
} // namespace plat
