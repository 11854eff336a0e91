/*
 * Implements ScriptedResponder. Each dialog kind first records its request, then takes the next
 * answer from its own first-in-first-out queue. When that queue is empty, the request is noted in
 * unanswered and gets a default that never blocks.
 */
#include "scriptedresponder.h"

#include "platform/ui/form.h"

ScriptedResponder::ScriptedResponder()
{
    plat::Dialogs::setResponder(this);
}

ScriptedResponder::~ScriptedResponder()
{
    plat::Dialogs::setResponder(nullptr);
}

plat::ModalResult ScriptedResponder::message(const plat::MessageRequest &request)
{
    messages << request;
    if (m_messageAnswers.empty()) {
        unanswered << QStringLiteral("message: ") + request.text;
        // Default: Cancel when the buttons offer it, otherwise Ok.
        return request.buttons.cancel ? plat::ModalResult::Cancel : plat::ModalResult::Ok;
    }
    const plat::ModalResult answer = m_messageAnswers.front();
    m_messageAnswers.pop_front();
    return answer;
}

std::optional<QString> ScriptedResponder::file(const plat::FileRequest &request)
{
    files << request;
    if (m_fileAnswers.empty()) {
        unanswered << QStringLiteral("file: ") + request.title;
        return std::nullopt;
    }
    const FileAnswer answer = m_fileAnswers.front();
    m_fileAnswers.pop_front();
    // answerFile(nullopt) queues an answer with chosen false, which returns nullopt just as a
    // cancelled picker would.
    if (!answer.chosen)
        return std::nullopt;
    return answer.name;
}

plat::ModalResult ScriptedResponder::modal(plat::Form &form)
{
    modalForms << form.objectName();
    if (m_modalAnswers.empty()) {
        unanswered << QStringLiteral("modal: ") + form.objectName();
        return plat::ModalResult::Cancel;
    }
    // The handler is moved out and popped before it runs, so a handler that opens another modal
    // form meets the next queued answer instead of itself.
    auto handler = std::move(m_modalAnswers.front());
    m_modalAnswers.pop_front();
    return handler(form);
}

QStringList ScriptedResponder::messageTexts() const
{
    QStringList texts;
    for (const plat::MessageRequest &m : messages)
        texts << m.text;
    return texts;
}
