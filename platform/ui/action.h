#pragma once

#include <QAction>
#include <functional>

namespace plat {

class ImageList;

// An action with the program's caption, hint ("short|long"), picture index and category;
// OnExecute runs under the application's exception guard.
class Action final : public QAction
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Action)

public:
    Action(const QString &componentName, const QString &caption, QObject *parent);
    ~Action() override;

    void setHint(const QString &hint);
    QString hint() const { return m_hint; }
    QString shortHint() const;
    void setImageIndex(int index, const ImageList *images);
    int imageIndex() const { return m_imageIndex; }
    void setCategory(const QString &category) { m_category = category; }
    QString category() const { return m_category; }
    void execute();

    std::function<void()> OnExecute;

private:
    QString m_hint;
    QString m_category;
    int m_imageIndex = -1;
};

} // namespace plat
