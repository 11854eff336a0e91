#pragma once

#include <QComboBox>
#include <functional>

namespace plat {

class ComboBox final : public QComboBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ComboBox)

public:
    explicit ComboBox(QWidget *parent = nullptr);
    ~ComboBox() override;

    std::function<void()> OnChange; // the operator picked another entry
};

} // namespace plat
