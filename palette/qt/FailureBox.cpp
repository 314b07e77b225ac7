#include "FailureBox.h"

#include "FailureReasons.h"
#include "X11Keyboard.h"

#include <QMessageBox>
#include <QPushButton>

namespace palette {

void ShowFailureBox(QWidget* parent, std::u16string_view reasonLine)
{
    QMessageBox box(parent);
    box.setObjectName(kFailureBoxName);
    box.setWindowTitle(
        QString::fromUtf16(kFailureBoxTitle.data(), static_cast<qsizetype>(kFailureBoxTitle.size())));
    QString text = QString::fromUtf16(kFailurePrompt.data(), static_cast<qsizetype>(kFailurePrompt.size()));
    if (!reasonLine.empty()) {
        text +=
            QLatin1Char('\n') + QString::fromUtf16(reasonLine.data(), static_cast<qsizetype>(reasonLine.size()));
    }
    box.setText(text);
    box.setIcon(QMessageBox::NoIcon);
    // The three buttons of a cancel / try again / continue box, Cancel the
    // default and the Escape key's answer. They share one role so that the
    // platform's button layout keeps them in this order; the answer does not
    // matter, any button just closes the box.
    QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::ActionRole);
    box.addButton(QStringLiteral("Try Again"), QMessageBox::ActionRole);
    box.addButton(QStringLiteral("Continue"), QMessageBox::ActionRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    // The box takes the keyboard while it is open. Closed, it would leave it
    // with nobody (the palette never takes it), and the teacher's next keys
    // would be lost: the window that had it before gets it back.
    const std::uint32_t hadKeyboard = ActiveX11Window();
    box.exec();
    if (hadKeyboard != 0)
        RequestX11Activation(hadKeyboard);
}

} // namespace palette
