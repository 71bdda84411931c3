// A drag source for the real-window tests, as a file manager or another
// program would offer data: pressing the mouse in its window starts a drag
// of the files named on its command line, or of text with --text. It prints
// how the drop ended ("copy", "move" or "ignore") and stays, as a file
// manager would: the target may still be fetching the data from it.
#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <cstdio>

namespace {

class Source : public QLabel
{
public:
    Source(QStringList files, QString text) : m_files(std::move(files)), m_text(std::move(text))
    {
        setWindowTitle(QStringLiteral("dragsource"));
        setText(m_text.isNull() ? QStringLiteral("files") : QStringLiteral("text"));
        setAlignment(Qt::AlignCenter);
        resize(200, 100);
        move(10, 10);
    }

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        auto *mime = new QMimeData;
        if (m_text.isNull()) {
            QList<QUrl> urls;
            for (const QString &f : m_files)
                urls << QUrl::fromLocalFile(f);
            mime->setUrls(urls);
        } else {
            mime->setText(m_text);
        }
        auto *drag = new QDrag(this);
        drag->setMimeData(mime);
        const Qt::DropAction result = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
        const char *name = result == Qt::CopyAction ? "copy" : result == Qt::MoveAction ? "move" : "ignore";
        std::printf("dropped: %s\n", name);
        std::fflush(stdout);
    }

private:
    QStringList m_files;
    QString m_text;
};

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments().mid(1);
    QString text;
    if (args.size() == 2 && args[0] == QStringLiteral("--text"))
        text = args[1];
    Source source(text.isNull() ? args : QStringList{}, text);
    source.show();
    return app.exec();
}
