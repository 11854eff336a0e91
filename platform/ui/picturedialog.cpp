/*
 * A file dialog drawn by Qt for choosing a picture. A preview label and a size label form an extra
 * column on the right of the dialog's grid layout. Each change of the current file runs
 * showPreview, which loads the file through Picture::load and shows a scaled copy. run builds and
 * executes one dialog, returning the first selected path or nothing.
 */
#include "picturedialog.h"

#include "picture.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace plat {
namespace {
constexpr int previewSide = 180;
}

PictureDialog::PictureDialog(const FileRequest &request, QWidget *parent)
    : QFileDialog(parent, request.title)
    , m_preview(new QLabel(this))
    , m_previewSize(new QLabel(this))
{
    setObjectName(QStringLiteral("OpenPictureDialog"));
    // The preview pane needs Qt's own dialog; AnyFile lets a typed name through unchecked.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::AnyFile);
    // A request's own filter is split on ";;" into one name filter per entry.
    setNameFilters(request.filter.isEmpty() ? Picture::dialogFilters() : request.filter.split(QStringLiteral(";;")));
    // A file name takes precedence; initialDir is used only when no name is given.
    if (!request.fileName.isEmpty())
        selectFile(request.fileName);
    else if (!request.initialDir.isEmpty())
        setDirectory(request.initialDir);

    m_preview->setObjectName(QStringLiteral("PicturePreview"));
    m_preview->setFixedSize(previewSide, previewSide);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setFrameShape(QFrame::StyledPanel);
    m_previewSize->setObjectName(QStringLiteral("PicturePreviewSize"));
    m_previewSize->setAlignment(Qt::AlignCenter);
    auto *pane = new QWidget(this);
    auto *paneLayout = new QVBoxLayout(pane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    paneLayout->addWidget(m_preview);
    paneLayout->addWidget(m_previewSize);
    paneLayout->addStretch();
    // The pane spans every existing row in a new last column; if the layout is not a QGridLayout,
    // the pane is left unplaced.
    if (auto *grid = qobject_cast<QGridLayout *>(layout()))
        grid->addWidget(pane, 0, grid->columnCount(), grid->rowCount(), 1);

    connect(this, &QFileDialog::currentChanged, this, &PictureDialog::showPreview);
    resize(820, 460); // room for the list beside the preview
}

PictureDialog::~PictureDialog() = default;

void PictureDialog::showPreview(const QString &path)
{
    m_preview->clear();
    m_previewSize->clear();
    // Directories and paths that do not exist leave both labels cleared.
    if (!QFileInfo(path).isFile())
        return;
    try {
        const QImage picture = Picture::load(path);
        m_preview->setPixmap(QPixmap::fromImage(
            picture.scaled(m_preview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        // Picture::load may already have scaled a large picture down to ShownArea, so this shows
        // the loaded size, which can be smaller than the file's.
        m_previewSize->setText(QStringLiteral("(%1x%2)").arg(picture.width()).arg(picture.height()));
    } catch (const Exception &) {
        // Not a picture we can read: the pane stays empty, the name can still be chosen.
    }
}

std::optional<QString> PictureDialog::run(const FileRequest &request, QWidget *owner)
{
    PictureDialog dialog(request, owner);
    // A rejected dialog or an empty selection gives nullopt.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace plat
