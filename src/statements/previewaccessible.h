#pragma once

#include <QString>

class PreviewList;

// The preview window as a screen reader sees it: a window holding a list
// whose rows are its entries, each named by its line number and the text it
// shows. Installed once, by the first preview list made.
namespace PreviewAccessible {

void install();

// What a screen reader says for a row: its first line's number and the
// text the entry shows.
QString rowName(const PreviewList *list, int row);

}  // namespace PreviewAccessible
