#include "combobox.h"

#include "application.h"

namespace plat {

ComboBox::ComboBox(QWidget *parent)
    : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, [this](int) {
        if (OnChange)
            Application::guard(OnChange);
    });
}

ComboBox::~ComboBox() = default;

} // namespace plat
