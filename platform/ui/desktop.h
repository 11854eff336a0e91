#pragma once

#include <QString>

namespace plat {

// Opens a target the way the desktop does: a web address in the browser, a program file
// started without arguments. The default opener does exactly that; tests install their own.
class DesktopOpener
{
public:
    virtual ~DesktopOpener() = default;
    virtual void open(const QString &target) = 0;
};

namespace Desktop {

enum class TargetKind { Nothing, WebAddress, Program };

// A web address has the scheme "http:" or "https:"; a text with another scheme of two or more
// characters ("mailto:", "file:") is nothing to open. A text without one (a Windows drive
// letter is none) is a path in the program's convention, and a program when it names an
// executable file.
TargetKind classify(const QString &target);

void setOpener(DesktopOpener *opener); // nullptr: the real desktop again
// Hands the target on unchanged; a target that cannot be opened is ignored without a word.
void open(const QString &target);

} // namespace Desktop
} // namespace plat
