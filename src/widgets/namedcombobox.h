#pragma once

#include <QComboBox>

// A combo box that a screen reader names by its label. On Linux Qt names
// every combo box by its current entry, so a reader says the number twice
// and never what it is for; this one is named by its accessible name, or
// else by the label whose buddy it is, and keeps its entry as its value.
class NamedComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit NamedComboBox(QWidget *parent = nullptr);

    // The name a screen reader says: the accessible name, the label's
    // caption without its access key, or nothing.
    QString spokenName() const;
};
