#include "ui/LinkSizeValidator.h"

#include "engine/settings/LinkSize.h"

namespace quillory {

QValidator::State TLinkSizeValidator::validate(QString& input, int&) const
{
    // An empty box stands for "normal".
    const std::string text = input.toStdString();
    if (text.empty() || IsLinkSize(text))
        return Acceptable;
    return BeginsLinkSize(text) ? Intermediate : Invalid;
}

} // namespace quillory
