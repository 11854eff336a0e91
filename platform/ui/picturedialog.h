#pragma once

#include "dialogs.h"

#include <QFileDialog>
#include <optional>

class QLabel;

namespace plat {

// The open-picture dialog of the real dialogs seam: every picture format together and each by
// itself (unless the request brings its own filter), a preview pane of the picture under the
// cursor, and a typed name accepted whether or not such a file exists.
class PictureDialog final : public QFileDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PictureDialog)

public:
    explicit PictureDialog(const FileRequest &request, QWidget *parent = nullptr);
    ~PictureDialog() override;

    QLabel *preview() const { return m_preview; }
    QLabel *previewSize() const { return m_previewSize; }
    void showPreview(const QString &path);

    static std::optional<QString> run(const FileRequest &request, QWidget *owner = nullptr);

private:
    QLabel *m_preview;
    QLabel *m_previewSize;
};

} // namespace plat
