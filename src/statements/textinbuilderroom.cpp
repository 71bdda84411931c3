#include "textinbuilderroom.h"

#include "statements/frmtextin.h"
#include "widgets/dialogparts.h"
#include "widgets/twips.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QStackedWidget>

#include <algorithm>
#include <tuple>

using namespace DialogParts;

// Making room in the textin builder: the page options push the page area
// right, captions inside the pages take the room beside them, frames grow
// around their options, and the font lists widen the pages.
namespace {

// The room a group box leaves between its contents and its right edge.
constexpr int FrameMargin = 3;
// Between two controls that were placed edge to edge.
constexpr int Gap = 2;

} // namespace

namespace TextinBuilderRoom {

int makeRoomForText(frmtextin &builder, int widthTwips)
{
    // The page options end before the page area; the area moves right by
    // what the longest option's caption needs.
    int shift = 0;
    for (QRadioButton *option : {builder.Option1, builder.Option2, builder.Option12, builder.Option23}) {
        widenToFit(option);
        shift = std::max(shift, option->geometry().right() + 1 + Gap - builder.Frame1->x());
    }

    // Inside the pages a caption that would be cut takes the room beside it.
    for (QAbstractButton *b : builder.pages->findChildren<QAbstractButton *>())
        if (qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b))
            widenToFit(b);
    // A frame whose options now reach past its edge grows, and what lies to
    // its right on the page moves along.
    for (QGroupBox *frame : {builder.Frame2, builder.Frame3, builder.Frame6, builder.Frame8}) {
        int contents = 0;
        for (const QWidget *child : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            contents = std::max(contents, child->geometry().right() + 1);
        const int more = contents + FrameMargin - frame->width();
        if (more <= 0)
            continue;
        const int edge = frame->geometry().right();
        for (QWidget *w : frame->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (w->x() > edge)
                w->move(w->x() + more, w->y());
        frame->resize(frame->width() + more, frame->height());
    }

    // Only the two font lists need more room than the pages give them, so
    // that the longest name shows whole; they take it, page 1's list with
    // the frame around it, and the pages grow by what the wider of them
    // needs. Every other control keeps its place and width.
    const int pageWidth = builder.pages->width();
    const int frame4Margin = std::max(0, pageWidth - builder.Frame4->geometry().right() - 1);
    const int list2More = std::max(0, widthForEntries(builder.List2) - builder.List2->width());
    builder.List2->resize(builder.List2->width() + list2More, builder.List2->height());
    builder.Frame4->resize(builder.Frame4->width() + list2More, builder.Frame4->height());
    builder.List3->resize(std::max(builder.List3->width(), widthForEntries(builder.List3)),
                          builder.List3->height());
    int grow = std::max({0, builder.Frame4->geometry().right() + 1 + frame4Margin - pageWidth,
                         builder.List3->geometry().right() + 1 - pageWidth});
    // "右" is placed beside "左", touching it; with these fonts "左"
    // reaches under "右", which moves right, within its frame where it can.
    for (auto [frame, left, right, centre] :
         {std::tuple{builder.Frame9, builder.Option17, builder.Option18, builder.Option19},
          std::tuple{builder.Frame10, builder.Option22, builder.Option21, builder.Option20}}) {
        for (QRadioButton *option : {left, right, centre})
            widenToFit(option);
        if (left->geometry().right() + Gap >= right->x())
            right->move(left->geometry().right() + 1 + Gap, right->y());
        const int contents = std::max(right->geometry().right(), centre->geometry().right()) + 1;
        if (contents + FrameMargin > frame->width())
            frame->resize(contents + FrameMargin, frame->height());
        grow = std::max(grow, frame->geometry().right() + 1 - pageWidth);
    }

    builder.Frame1->setGeometry(builder.Frame1->geometry().adjusted(shift, 0, shift + grow, 0));
    builder.pages->setGeometry(builder.pages->geometry().adjusted(shift, 0, shift + grow, 0));
    const int width = Twips::toPixels(widthTwips) + shift + grow;
    builder.Label3->resize(builder.Label3->width() + shift + grow, builder.Label3->height());
    for (QFrame *line : builder.Line1)
        line->resize(width - line->x(), line->height());
    return width;
}

}  // namespace TextinBuilderRoom
