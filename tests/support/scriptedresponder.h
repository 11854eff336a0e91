#pragma once

#include "platform/ui/dialogs.h"

#include <QList>
#include <QString>
#include <deque>
#include <functional>
#include <optional>

// Answers the dialogs seam from a script, records every question, and never blocks: a question
// without a scripted answer is recorded in `unanswered` and answered Cancel (or nothing).
// Installs itself for its lifetime.
class ScriptedResponder final : public plat::DialogResponder
{
public:
    ScriptedResponder();
    ~ScriptedResponder() override;

    void answerMessage(plat::ModalResult result) { m_messageAnswers.push_back(result); }
    void answerFile(std::optional<QString> name) { m_fileAnswers.push_back({name.has_value(), name.value_or(QString())}); }
    // A modal form: the callback may work on the form, then returns its modal result.
    void answerModal(std::function<plat::ModalResult(plat::Form &)> handler) { m_modalAnswers.push_back(std::move(handler)); }

    plat::ModalResult message(const plat::MessageRequest &request) override;
    std::optional<QString> file(const plat::FileRequest &request) override;
    plat::ModalResult modal(plat::Form &form) override;
    void beep() override { ++beeps; }

    QList<plat::MessageRequest> messages;
    QList<plat::FileRequest> files;
    QList<QString> modalForms; // object names
    QStringList unanswered;
    int beeps = 0;

    QStringList messageTexts() const;

private:
    std::deque<plat::ModalResult> m_messageAnswers;
    struct FileAnswer
    {
        bool chosen;
        QString name;
    };
    std::deque<FileAnswer> m_fileAnswers;
    std::deque<std::function<plat::ModalResult(plat::Form &)>> m_modalAnswers;
};
