#pragma once

#include <QLineEdit>

namespace quillory {

class TUpDown;

/// The box, read-only as a rule, that a TUpDown writes its number into. A screen reader
/// meets it as the spin box that it is to the user: its number is its
/// value, which the up and down keys change, and every change is told.
class TUpDownEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TUpDownEdit(QWidget* parent = nullptr);

    /// The spinner beside it whose buddy it is, or null.
    TUpDown* UpDown() const;
};

} // namespace quillory
