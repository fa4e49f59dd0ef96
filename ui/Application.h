#pragma once

#include <QApplication>

namespace quillory {

/// The program's application object, titled "Quillory". An exception that
/// an event handler lets pass ends up here and is shown in an error box with
/// its message; the windows stay as the handler left them and the program
/// goes on.
class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace quillory
