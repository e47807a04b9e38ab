#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace zelvato {

// The one error of the program: every failed conversion or parse ends here, carrying the text the
// user is shown. The text is UTF-16 because the window shows it as it stands.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(std::u16string message);

    [[nodiscard]] const std::u16string& Message() const noexcept { return message_; }

private:
    std::u16string message_;
};

} // namespace zelvato
