#pragma once

#include <QValidator>

namespace quillory {

/// Lets the size box hold only what grows into a link size, so that no
/// typed text reaches the pages' style as it was typed.
class TLinkSizeValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;
};

} // namespace quillory
