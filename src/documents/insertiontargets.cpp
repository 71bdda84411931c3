// The table of the five insertion targets, and their tooltips.
#include "insertiontargets.h"

#include "documents/vocabulary.h"

namespace InsertionTargets {

QString Target::tooltip() const
{
    return place + QStringLiteral("に拡張ショートカットを挿入する関数\"") + statement
           + QStringLiteral("\"を挿入します");
}

const std::array<Target, Count> &table()
{
    // Built on first use: the statements are constants of another file,
    // whose order of initialisation is not this file's to rely on.
    // The tooltips' places write A and B half-width, the captions full-width.
    static const std::array<Target, Count> targets = {{
        {Vocabulary::EditTitle, QStringLiteral("タイトルに挿入"), QStringLiteral("タイトル")},
        {Vocabulary::EditTopic, QStringLiteral("トピックに挿入"), QStringLiteral("トピック")},
        {Vocabulary::EditKeyword, QStringLiteral("キーワードに挿入"), QStringLiteral("キーワード")},
        {Vocabulary::EditAKeyword, QStringLiteral("Ａキーワードに挿入"), QStringLiteral("Aキーワード")},
        {Vocabulary::EditBKeyword, QStringLiteral("Ｂキーワードに挿入"), QStringLiteral("Bキーワード")},
    }};
    return targets;
}

}  // namespace InsertionTargets
