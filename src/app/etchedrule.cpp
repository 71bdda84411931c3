/*
 * Places one sunken horizontal QFrame line as a child of parent, its position and size converted
 * from twips by Twips::rect.
 */
#include "etchedrule.h"

#include "widgets/twips.h"

#include <QFrame>

namespace EtchedRule {

void horizontal(QWidget *parent, int left, int right, int top)
{
    auto *rule = new QFrame(parent);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setLineWidth(1);
    rule->setGeometry(Twips::rect(left, top, right - left, 30));
}

}  // namespace EtchedRule
