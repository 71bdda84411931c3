#pragma once

#include <QGuiApplication>

// The hourglass over the whole program while a file is read or written.
class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// A question in the middle of a read or write is the author's turn: the
// ordinary pointer over it, the hourglass back afterwards.
class AuthorsTurn
{
public:
    AuthorsTurn() { QGuiApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~AuthorsTurn() { QGuiApplication::restoreOverrideCursor(); }
    AuthorsTurn(const AuthorsTurn &) = delete;
    AuthorsTurn &operator=(const AuthorsTurn &) = delete;
};
