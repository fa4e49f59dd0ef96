#pragma once

#include <exception>
#include <utility>

namespace quillory {

/// Shows @p failure in the program's error box: the message of a
/// std::exception (bytes of the locale), a general text for anything else.
void ShowHandlerFailure(std::exception_ptr failure) noexcept;

/// Runs @p body, the work of a window handler, so that nothing it throws
/// crosses the Qt signal or event that called the handler. A failure ends
/// the body where it stands (its work so far stays done) and shows its
/// message in the error box; the window stays as the body left it.
template <class Body>
void RunHandler(Body&& body) noexcept
{
    try {
        std::forward<Body>(body)();
    } catch (...) {
        ShowHandlerFailure(std::current_exception());
    }
}

/// The slot to connect in place of the member @p handler of @p window: it
/// runs the handler through RunHandler.
///
///     connect(ui_->btnOK, &QPushButton::clicked, this, Guarded(this, &TfrmDHTML::btnOKClick));
template <class Window, class... Args>
auto Guarded(Window* window, void (Window::*handler)(Args...))
{
    return [window, handler](Args... args) { RunHandler([&] { (window->*handler)(std::forward<Args>(args)...); }); };
}

} // namespace quillory
