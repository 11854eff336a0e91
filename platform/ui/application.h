#pragma once

#include <QApplication>

#include <exception>
#include <functional>
#include <type_traits>

namespace plat {

class Form;

// The application object. Every event handler of the program runs inside guard(): an
// exception that escapes it is shown in the default exception dialog (error icon, OK) and the
// program carries on. notify() is the last net for anything that slipped past a guard.
class Application final : public QApplication
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Application)

public:
    Application(int &argc, char **argv);
    ~Application() override;

    static Application *instance();

    bool notify(QObject *receiver, QEvent *event) override;

    // The default exception dialog.
    static void handleException(const std::exception &error);
    static void handleUnknownException();

    template<typename F>
    static void guard(F &&handler)
    {
        try {
            handler();
        } catch (const std::exception &error) {
            handleException(error);
        } catch (...) {
            handleUnknownException();
        }
    }

    // Creates one window or data module and runs its creation handler under the guard, so a
    // failing creation is reported and start-up goes on with the next object. The first form
    // created this way becomes the main form.
    template<typename T, typename Create>
    static T *create(T *&global, Create &&creationHandler)
    {
        global = new T();
        if constexpr (std::is_base_of_v<QObject, T>)
            noteCreated(global);
        guard([&] { creationHandler(*global); });
        return global;
    }

    // The program's main window, which its modal forms are kept above; none once it is gone.
    static Form *mainForm();

    // Posts the quit request: the code that is running goes on, and the message loop ends
    // when it takes the request (right after start-up when requested during it).
    void requestTermination();
    bool terminationRequested() const { return m_terminationRequested; }
    void clearTerminationRequest() { m_terminationRequested = false; } // tests start again

    // Shows the main form and runs the message loop until it closes.
    int run(Form &mainForm);

    static void processMessages();

    // The desktop's setting of how many lines one wheel notch scrolls. Qt reads 0 as "the
    // desktop's default", so a setting of 0 or less is kept here.
    static int wheelScrollLines();
    static void setWheelScrollLines(int lines);

private:
    static void noteCreated(QObject *object);

    bool m_terminationRequested = false;
};

} // namespace plat
