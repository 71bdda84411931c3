// The recovery journal's notice bar above the editor.
#include "journalnotice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

// The bar starts hidden. Only tell() shows it, and its × hides it again.
JournalNotice::JournalNotice(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("JournalNotice"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 3, 3);
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("JournalNoticeIcon"));
    layout->addWidget(icon);
    m_text = new QLabel(this);
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::NoTextInteraction);
    layout->addWidget(m_text, 1);
    m_close = new QToolButton(this);
    m_close->setAutoRaise(true);
    m_close->setFocusPolicy(Qt::NoFocus);
    m_close->setText(QStringLiteral("×"));
    m_close->setAccessibleName(QStringLiteral("閉じる"));
    layout->addWidget(m_close);
    connect(m_close, &QToolButton::clicked, this, &QWidget::hide);
    hide();
}

void JournalNotice::tell(bool notKept, const QString &text)
{
    // The icon is drawn at the style's small-icon size: a warning when work is not kept,
    // information otherwise.
    const int size = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    // The icon is found by the object name the constructor gave it, so renaming it in one place
    // breaks the other.
    auto *icon = findChild<QLabel *>(QStringLiteral("JournalNoticeIcon"));
    icon->setPixmap(style()
                        ->standardIcon(notKept ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation,
                                       nullptr, this)
                        .pixmap(size, size));
    m_text->setText(text);
    // The text is also set as the accessible description, so assistive tools announce it along
    // with the notice.
    setAccessibleDescription(text);
    show();
}

QString JournalNotice::text() const
{
    return m_text->text();
}
