// The seams as Qt and Linux give them: message and input boxes, file dialogs
// with Japanese columns, the hourglass, launching, the machine's figures.
#include "qtservices.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QTreeView>
#include <QMessageBox>
#include <QPushButton>
#include <QProcess>
#include <QScreen>
#include <QUrl>

#include <sys/statvfs.h>

#include <algorithm>

#include <cerrno>
#include <cstring>

namespace {

QWidget *dialogParent()
{
    if (QWidget *w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

QString forDisplay(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The size, type and date columns of Qt's own file dialog follow the
// system's locale and the system's MIME descriptions, which are English on
// most machines; the program shows them in Japanese like everything else.
class JapaneseFileColumns : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        auto *files = qobject_cast<QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !files || index.column() < 1 || index.column() > 3)
            return QIdentityProxyModel::data(index, role);
        const QFileInfo info = files->fileInfo(mapToSource(index));
        const QLocale japanese(QLocale::Japanese, QLocale::Japan);
        switch (index.column()) {
        case 1:
            if (info.isDir())
                return QString();
            if (info.size() < 1024)
                return QStringLiteral("%1 バイト").arg(info.size());
            return japanese.formattedDataSize(info.size(), 1, QLocale::DataSizeTraditionalFormat);
        case 2:
            if (info.isDir())
                return QStringLiteral("フォルダー");
            return info.suffix().isEmpty() ? QStringLiteral("ファイル")
                                           : info.suffix().toUpper() + QStringLiteral(" ファイル");
        default:
            return japanese.toString(info.lastModified(), QStringLiteral("yyyy/MM/dd HH:mm"));
        }
    }
};

std::optional<QString> runFileDialog(const FileDialogRequest &request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(dialogParent(), request.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new JapaneseFileColumns(&dialog));
    // The filter reads as the program states it; Qt would add the pattern.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(mode);
    // No test that the file exists: a name typed into the open dialog is
    // taken as it is, and a missing file is reported by the caller.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QtFileDialogs::qtFilter(request.filter));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    if (!request.initialFolder.isEmpty())
        dialog.setDirectory(request.initialFolder);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    // Wide enough for the Japanese columns in full.
    dialog.resize(760, 460);
    if (auto *details = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        const int widths[] = {270, 80, 110, 140};
        for (int column = 0; column < 4; ++column)
            details->header()->resizeSection(column, widths[column]);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

}  // namespace

namespace {

void setIcon(QMessageBox &box, Prompter::Icon icon)
{
    switch (icon) {
    case Prompter::Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Prompter::Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Prompter::Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Prompter::Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Prompter::Icon::None: break;
    }
}

// Qt wraps a message's text once it is wider than half the screen, and
// Japanese sentences, having no spaces, then break inside a word. Each line
// is kept whole while it fits within Qt's own limit for a message box (the
// screen's width less 480 pixels, or the whole width of a small screen),
// less the room of the icon and the margins; a longer line still wraps.
void keepLinesWhole(QMessageBox &box)
{
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    const QScreen *screen = box.screen();
    if (!label || !screen)
        return;
    // Unwrapped, the label is as wide as its longest line with its margins.
    const bool wraps = label->wordWrap();
    label->setWordWrap(false);
    const int widest = label->sizeHint().width();
    label->setWordWrap(wraps);
    const int screenWidth = screen->availableGeometry().width();
    const int boxLimit = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
    constexpr int IconAndMargins = 120;
    label->setMinimumWidth(std::min(widest, boxLimit - IconAndMargins));
}

}  // namespace

Prompter::Answer QtPrompter::message(const QString &text, const QString &title, Icon icon,
                                     Buttons buttons)
{
    QMessageBox box(dialogParent());
    box.setWindowTitle(title);
    box.setText(forDisplay(text));
    setIcon(box, icon);
    keepLinesWhole(box);
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Ok: return Answer::Ok;
    default: return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
}

int QtPrompter::choose(const QString &text, const QString &title, Icon icon, const QStringList &buttons,
                       int defaultButton, int escapeButton)
{
    QMessageBox box(dialogParent());
    box.setWindowTitle(title);
    box.setText(forDisplay(text));
    setIcon(box, icon);
    keepLinesWhole(box);
    QList<QPushButton *> pushed;
    for (const QString &caption : buttons)
        pushed << box.addButton(caption, QMessageBox::AcceptRole);
    if (defaultButton >= 0 && defaultButton < pushed.size())
        box.setDefaultButton(pushed[defaultButton]);
    if (escapeButton >= 0 && escapeButton < pushed.size())
        box.setEscapeButton(pushed[escapeButton]);
    box.exec();
    const int chosen = int(pushed.indexOf(qobject_cast<QPushButton *>(box.clickedButton())));
    return chosen >= 0 ? chosen : escapeButton;
}

QString QtPrompter::input(const QString &prompt, const QString &title, const QString &defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(dialogParent(), title, forDisplay(prompt),
                                               QLineEdit::Normal, defaultText, &ok);
    return ok ? text : QString();
}

void QtHourglass::push(Pointer pointer)
{
    QGuiApplication::setOverrideCursor(pointer == Pointer::Busy ? Qt::WaitCursor : Qt::ArrowCursor);
}

void QtHourglass::pop()
{
    QGuiApplication::restoreOverrideCursor();
}

QString QtFileDialogs::qtFilter(const QString &filter)
{
    const qsizetype bar = filter.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return filter;
    const QString description = filter.left(bar);
    QString pattern = filter.mid(bar + 1);
    pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
    if (pattern == QLatin1String("*.*"))
        pattern = QStringLiteral("*");
    // The description is shown alone; the pattern in parentheses behind it
    // is what Qt matches.
    return description + QStringLiteral(" (") + pattern + QLatin1Char(')');
}

std::optional<QString> QtFileDialogs::open(const FileDialogRequest &request)
{
    return runFileDialog(request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtFileDialogs::saveAs(const FileDialogRequest &request)
{
    return runFileDialog(request, QFileDialog::AcceptSave);
}

void DesktopLauncher::openHelp(const QString &helpFile)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(helpFile));
}

bool DesktopLauncher::start(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

namespace {

QString readProcText(const char *path)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // /proc files report no size; read until the end.
    return QString::fromUtf8(file.readAll());
}

}  // namespace

QString LinuxSystemInfo::memoryStatus()
{
    return readProcText("/proc/meminfo");
}

QString LinuxSystemInfo::processStatus()
{
    return readProcText("/proc/self/status");
}

QString LinuxSystemInfo::mounts()
{
    return readProcText("/proc/self/mountinfo");
}

QStringList LinuxSystemInfo::removableDevices()
{
    QStringList out;
    const QDir block(QStringLiteral("/sys/block"));
    for (const QString &device : block.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        QFile flag(block.filePath(device + QStringLiteral("/removable")));
        if (flag.open(QIODevice::ReadOnly) && flag.readAll().trimmed() == "1")
            out << device;
    }
    return out;
}

std::optional<VolumeSpace> LinuxSystemInfo::space(const QString &mountPoint, QString *reason)
{
    struct statvfs figures {};
    if (::statvfs(QFile::encodeName(mountPoint).constData(), &figures) != 0) {
        if (reason)
            *reason = QString::fromLocal8Bit(std::strerror(errno));
        return std::nullopt;
    }
    VolumeSpace s;
    s.total = qint64(figures.f_blocks) * qint64(figures.f_frsize);
    s.free = qint64(figures.f_bfree) * qint64(figures.f_frsize);
    s.available = qint64(figures.f_bavail) * qint64(figures.f_frsize);
    return s;
}

std::optional<QString> LinuxSystemInfo::keyValue(const QString &, const QString &)
{
    return std::nullopt;
}

QString LinuxSystemInfo::findProgram(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}
