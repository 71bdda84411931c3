// The About box's window: its pictures and reports, a name registered and
// kept in UserName.ini, and a system-information program started.
#include "frmAbout.h"

#include "brvn/version.h"
#include "platform/fontnames.h"
#include "documents/messages.h"
#include "documents/settingsstore.h"
#include "prefs/aboutreport.h"
#include "documents/username.h"
#include "widgets/dialogparts.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>

using namespace DialogParts;

namespace {

// The window's size in twips, turned into pixels by Twips::toPixels. The height leaves out the
// name strip; showName adds StripHeightTwips when a name is shown.
constexpr int WidthTwips = 4440;
constexpr int HeightTwips = 4185;
constexpr int StripHeightTwips = 240;
const QColor Background(0xFF, 0x00, 0xFF);  // &H00FF00FF&
const QColor Grey(0xC0, 0xC0, 0xC0);

// A font of the family FontNames::Gothic at a point size that may have a fraction, such as 20.25.
QFont gothic(double points)
{
    QFont f(FontNames::Gothic);
    f.setPointSizeF(points);
    return f;
}

// Sets both the Window and the Base role, so plain widgets and text boxes both take the colour.
// Without autoFillBackground a child widget would not paint its background and the parent would
// show through.
void fill(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Uses placed() for the name, twips position and tip, then makes the box read-only with a vertical
// scroll bar always shown, no horizontal one, and a grey background.
QPlainTextEdit *report(QWidget *parent, const QString &name, int l, int t, int w, int h, const QString &tip)
{
    auto *box = placed(new QPlainTextEdit(parent), name, l, t, w, h, tip);
    box->setReadOnly(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fill(box, Grey);
    return box;
}

// The program's icon: a page of statements with a blue band, drawn here.
class ProgramIcon : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Draws at fixed pixel positions and does not scale to the widget's size. The four grey lines
    // switch length: rows 0 and 2 end at x 23, rows 1 and 3 at x 19.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF page(5.5, 2.5, 21, 27);
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
        p.setBrush(Qt::white);
        p.drawRect(page);
        p.fillRect(QRectF(6, 3, 20, 6), QColor(0x3a, 0x78, 0xc8));
        p.setPen(QPen(QColor(0x80, 0x80, 0x80), 2));
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(9, 13.5 + 4 * i), QPointF(i % 2 ? 19 : 23, 13.5 + 4 * i));
        p.setPen(QPen(QColor(0xd2, 0x32, 0x28), 2));
        p.drawLine(QPointF(21, 21), QPointF(21, 27));
    }
};

}  // namespace

// Builds every control at its twips position, then calls load(), which may enlarge the window, and
// only after that centres it on the owner. Label2 is placed at HeightTwips, below the first fixed
// height, so it stays outside the window until showName() makes the window taller.
frmAbout::frmAbout(QWidget *owner, const Services &services)
    : QDialog(owner, DialogParts::Flags), m_services(services), m_strip(UserName::StripPrefix)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    setModal(true);
    DialogParts::comeBackWhenMinimised(this);
    fill(this, Background);
    setFixedSize(Twips::toPixels(WidthTwips), Twips::toPixels(HeightTwips));

    // Label1[3] is white and made first, 30 twips right of and 15 twips below Label1[0]; the
    // raise() below puts the black Label1[0] on top, so the white copy shows as its shadow.
    Label1[3] = placed(new QLabel(BrvnVersion::Text, this), QStringLiteral("Label1(3)"), 1575, 1050, 840, 405);
    Label1[0] = placed(new QLabel(BrvnVersion::Text, this), QStringLiteral("Label1(0)"), 1545, 1035, 840, 405,
                       QStringLiteral("バージョン番号です"));
    for (int i : {0, 3}) {
        Label1[i]->setFont(gothic(20.25));
        QPalette p = Label1[i]->palette();
        p.setColor(QPalette::WindowText, i == 3 ? QColor(Qt::white) : QColor(Qt::black));
        Label1[i]->setPalette(p);
    }
    Label1[0]->raise();  // the white one is its shadow

    picIcon = placed(new ProgramIcon(this), QStringLiteral("picIcon"), 3435, 990, 480, 480);
    fill(picIcon, Background);
    // The dialog's eventFilter() gets the icon's events, and a double-click on the icon starts
    // registerName().
    picIcon->installEventFilter(this);

    cmdOK = placed(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"), 3045, 90, 1380, 345,
                   QStringLiteral("ウィンドウを閉じます"));
    cmdOK->setDefault(true);
    cmdSysInfo = placed(new QPushButton(QStringLiteral("ｼｽﾃﾑ情報(&S)..."), this), QStringLiteral("cmdSysInfo"),
                        3045, 540, 1380, 345, QStringLiteral("システム情報を開きます"));
    for (QPushButton *b : {cmdOK, cmdSysInfo})
        fill(b, Grey);

    Frame1 = placed(new QGroupBox(QStringLiteral("Windows情報"), this), QStringLiteral("Frame1"), 0, 1515, 4455,
                    2700);
    // Frame2's position is in Frame1's coordinates, as it is Frame1's child; the same holds for
    // Text1 and Frame3, and for List1 and Text2 inside Frame3.
    Frame2 = placed(new QGroupBox(QStringLiteral("ディスプレイ情報"), Frame1), QStringLiteral("Frame2"), 45, 210, 1785,
                    720, QStringLiteral("ディスプレイの情報が書かれています"));
    // named() gives no position or size: the label is moved in twips here, and load() sizes it to
    // its text with adjustSize().
    Label1[1] = named(new QLabel(QStringLiteral("解像度＝*×*"), Frame2), QStringLiteral("Label1(1)"),
                      QStringLiteral("画面の解像度が書かれています"));
    Label1[1]->move(Twips::toPixels(120), Twips::toPixels(195));
    Label1[2] = named(new QLabel(QStringLiteral("色数＝*色"), Frame2), QStringLiteral("Label1(2)"),
                      QStringLiteral("画面の色数が書かれています"));
    Label1[2]->move(Twips::toPixels(105), Twips::toPixels(405));
    for (int i : {1, 2})
        Label1[i]->setFont(gothic(9));
    Text1 = report(Frame1, QStringLiteral("Text1"), 1860, 210, 2550, 720, QStringLiteral("メモリ情報が書かれています"));
    Text1->setFont(gothic(9));
    Frame3 = placed(new QGroupBox(QStringLiteral("ドライブ情報"), Frame1), QStringLiteral("Frame3"), 45, 975, 4335,
                    1650, QStringLiteral("各ドライブの情報が書かれています"));
    List1 = placed(new QListWidget(Frame3), QStringLiteral("List1"), 90, 210, 2055, 1320,
                   QStringLiteral("利用可能なドライブのリストです"));
    List1->setFont(gothic(9));
    Text2 = report(Frame3, QStringLiteral("Text2"), 2175, 210, 2040, 1320, QStringLiteral("選択したドライブの情報です"));
    for (QGroupBox *frame : {Frame1, Frame2, Frame3})
        fill(frame, Background);
    // The list keeps a list's own white, not its frame's colour.
    QPalette white = List1->palette();
    white.setColor(QPalette::Base, Qt::white);
    List1->setPalette(white);

    // m_strip still holds the prefix alone here, so the strip starts with only the prefix.
    Label2 = placed(new QLabel(m_strip, this), QStringLiteral("Label2"), 0, HeightTwips, 4455,
                    StripHeightTwips, QStringLiteral("登録した名前が書かれています"));
    Label2->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label2->setAlignment(Qt::AlignCenter);
    fill(Label2, Background);

    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::closeWithOk);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
    // The callback gets the chosen item, and chooseVolume() works on its row number.
    onChoose(List1, [this](const QListWidgetItem *item) { chooseVolume(List1->row(item)); });

    load();
    centreOnOwner(this, owner);
}

void frmAbout::load()
{
    // readUserName() gives an optional strip text. When it has one, showName() shows it and makes
    // the window taller.
    if (const auto strip = SettingsStore(m_services.dataDir).readUserName())
        showName(*strip);

    // Without a SystemInfo the memory report and the volume list stay empty, and chooseVolume()
    // does nothing.
    SystemInfo *system = m_services.systemInfo;
    if (system)
        Text1->setPlainText(AboutReport::memoryReport(system->memoryStatus(), system->processStatus()));

    // Uses the screen the dialog is on and falls back to the primary screen. If neither exists,
    // the labels keep their "*" texts.
    if (const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        Label1[1]->setText(AboutReport::resolution(screen->geometry().width(), screen->geometry().height()));
        Label1[2]->setText(AboutReport::colours(screen->depth()));
    }
    // The labels were only moved, never sized, so each is fitted to its new text here.
    for (int i : {1, 2})
        Label1[i]->adjustSize();

    if (system)
        for (const AboutReport::Volume &v : AboutReport::volumes(system->mounts(), system->removableDevices())) {
            List1->addItem(AboutReport::volumeEntry(v));
            m_mountPoints << v.mountPoint;
        }
}

// A name counts as shown whenever the strip says more than the prefix alone, whether it was read
// from the settings or typed in this box.
bool frmAbout::nameShown() const
{
    return m_strip != UserName::StripPrefix;
}

// The window grows by StripHeightTwips so that Label2, placed below the main area, comes into
// view.
void frmAbout::showName(const QString &stripText)
{
    m_strip = stripText;
    Label2->setText(m_strip);
    setFixedSize(Twips::toPixels(WidthTwips), Twips::toPixels(HeightTwips + StripHeightTwips));
}

// Works only while no name is shown, so a name can be set once per box. An empty input does
// nothing. A name UserName::refusal() objects to is reported as an error and not shown. Nothing is
// saved until closeWithOk().
void frmAbout::registerName()
{
    if (nameShown())
        return;
    const QString name = m_services.prompter->input(QStringLiteral("あなたの名前を入力して下さい。"),
                                                    QStringLiteral("ユーザー名登録"), QString());
    if (name.isEmpty())
        return;
    const QString refusal = UserName::refusal(name);
    if (!refusal.isEmpty()) {
        m_services.prompter->message(refusal, Messages::ErrorTitle, Prompter::Icon::Critical,
                                     Prompter::Buttons::Ok);
        return;
    }
    showName(UserName::StripPrefix + name);
}

// A row outside m_mountPoints, or a missing SystemInfo, is ignored. When space() fails, its reason
// follows a fixed first line in an error message, and Text2 keeps whatever it showed before.
void frmAbout::chooseVolume(int row)
{
    if (row < 0 || row >= m_mountPoints.size() || !m_services.systemInfo)
        return;
    QString reason;
    const auto space = m_services.systemInfo->space(m_mountPoints[row], &reason);
    if (!space) {
        m_services.prompter->message(QStringLiteral("このドライブは読みこめません。\r\n") + reason,
                                     Messages::ErrorTitle, Prompter::Icon::Critical, Prompter::Buttons::Ok);
        return;
    }
    Text2->setPlainText(AboutReport::volumeDetails(space->total, space->free, space->available));
}

// Tries three ways in turn and stops at the first program that starts: the command stored under
// MSINFO's PATH, MSINFO32.EXE in the folder stored under MSINFO, then the first of the listed
// programs that findProgram() finds. If all fail, or a service is missing, the message at the end
// is shown.
void frmAbout::StartSysInfo()
{
    SystemInfo *system = m_services.systemInfo;
    Launcher *launcher = m_services.launcher;
    if (system && launcher) {
        // The look-ups of a system that keeps the tool's place in a registry.
        if (const auto path = system->keyValue(QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                                               QStringLiteral("PATH"))) {
            // splitCommand() honours quotes, so a quoted path with spaces stays a single program
            // name; the other parts become its arguments.
            QStringList command = QProcess::splitCommand(*path);
            if (!command.isEmpty()) {
                const QString program = command.takeFirst();
                if (launcher->start(program, command))
                    return;
            }
        }
        if (const auto folder = system->keyValue(QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                                                 QStringLiteral("MSINFO"))) {
            const QString program = *folder + QStringLiteral("\\MSINFO32.EXE");
            // The file must exist before anything is started; a folder value that points nowhere
            // moves on to the programs below.
            if (QFileInfo::exists(program) && launcher->start(program, {}))
                return;
        }
        // Here: the first system-information program installed, run directly.
        for (const char *name : {"hardinfo", "gnome-system-monitor", "kinfocenter", "mate-system-monitor",
                                 "xfce4-taskmanager"}) {
            // findProgram() gives an empty text when the name is not found, and that program is
            // passed over.
            const QString program = system->findProgram(QLatin1String(name));
            if (!program.isEmpty() && launcher->start(program, {}))
                return;
        }
    }
    // Reached when nothing started, or when SystemInfo or the Launcher is missing.
    m_services.prompter->message(QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません"), QStringLiteral("BRVN"),
                                 Prompter::Icon::None, Prompter::Buttons::Ok);
}

// Saves the strip text, prefix and name together, only while a name is shown. A name read at load
// is written back unchanged. A box closed without a name writes nothing.
void frmAbout::closeWithOk()
{
    if (nameShown()) {
        SettingsStore(m_services.dataDir).writeUserName(m_strip);
    }
    accept();
}

void frmAbout::reject()
{
    // OK is both the default and the cancel button: Esc closes the box the
    // same way, and the name shown is kept.
    closeWithOk();
}

bool frmAbout::eventFilter(QObject *watched, QEvent *event)
{
    // Consumes the icon's double-click so that nothing else reacts to it; every other event goes
    // on to QDialog.
    if (watched == picIcon && event->type() == QEvent::MouseButtonDblClick) {
        registerName();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The band is 1515 twips high, which is where Frame1 starts, so the frames cover the rest of the
// window. The faint lines are at fixed pixel positions at the top left.
void frmAbout::paintEvent(QPaintEvent *)
{
    // The background picture, drawn here: a sky band behind the version and
    // the window's own colour below it.
    QPainter p(this);
    p.fillRect(rect(), Background);
    const QRect band(0, 0, width(), Twips::toPixels(1515));
    QLinearGradient sky(band.topLeft(), band.bottomRight());
    sky.setColorAt(0, QColor(0xe8, 0xf0, 0xfa));
    sky.setColorAt(1, QColor(0xb4, 0xcd, 0xea));
    p.fillRect(band, sky);
    p.setPen(QPen(QColor(0x3a, 0x78, 0xc8, 90), 1));
    for (int i = 0; i < 5; ++i)
        p.drawLine(12, 14 + i * 8, 80 + (i % 2) * 20, 14 + i * 8);
}
