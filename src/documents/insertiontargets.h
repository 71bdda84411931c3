#pragma once

#include <QString>
#include <array>
#include <cstddef>

// The five places a new topic's statements can be inserted, in the fixed
// order in which they are offered and written: title, topic, keyword,
// akeyword, bkeyword. The wizard, the insertion-target dialog and the
// statements they write all take the targets from this one table.
namespace InsertionTargets {

constexpr std::size_t Count = 5;

// Which targets were chosen, one flag per row of table().
using Chosen = std::array<bool, Count>;

struct Target {
    QString statement;  // the line written for it: "edit=title"
    QString caption;    // its check box: "タイトルに挿入"
    QString place;      // the place its tooltip names: "タイトル"

    // The title's: タイトルに拡張ショートカットを挿入する関数"edit=title"を挿入します
    QString tooltip() const;
};

const std::array<Target, Count> &table();

}  // namespace InsertionTargets
