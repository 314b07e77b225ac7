#include "FailureBox.h"

#include "Dialogs.h"
#include "ExpressionTexts.h"
#include "FailureReasons.h"
#include "X11Keyboard.h"

#include <QMessageBox>
#include <QPushButton>

namespace palette {

void ShowFailureBox(QWidget* parent, std::u16string_view reasonLine)
{
    QMessageBox box(parent);
    box.setObjectName(kFailureBoxName);
    box.setWindowTitle(QStringView(kFailureBoxTitle).toString());
    QString text = QStringView(kFailurePrompt).toString();
    if (!reasonLine.empty())
        text += QLatin1Char('\n') + QStringView(reasonLine).toString();
    box.setText(text);
    box.setIcon(QMessageBox::NoIcon);
    // The three buttons of a cancel / try again / continue box, Cancel the
    // default and the Escape key's answer. They share one role so that the
    // platform's button layout keeps them in this order; the answer does not
    // matter, any button just closes the box.
    QPushButton* cancel = box.addButton(QString::fromUtf8(texts::kCancel), QMessageBox::ActionRole);
    box.addButton(QStringView(kFailureTryAgain).toString(), QMessageBox::ActionRole);
    box.addButton(QStringView(kFailureContinue).toString(), QMessageBox::ActionRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    // The box takes the keyboard while it is open. Closed, it would leave it
    // with nobody (the palette never takes it), and the teacher's next keys
    // would be lost: the window that had it before gets it back.
    const std::uint32_t hadKeyboard = ActiveX11Window();
    RunDialog(box);
    if (hadKeyboard != 0)
        RequestX11Activation(hadKeyboard);
}

} // namespace palette
