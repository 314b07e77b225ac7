#pragma once

#include "FileSystem.h"
#include "SystemProbe.h"
#include "WizardControls.h"
#include "WizardLogic.h"

#include <QWidget>

namespace installer::wizard {

struct Control;

// The installer wizard frmMain: a welcome view with the user name and the
// version name, and four pages laid over it (consent, help, success,
// farewell). Pages are layers: showing one hides nothing, hiding one
// reveals whatever visible layer lies below it. Every control carries its
// name as object name. The window builds the controls and forwards their
// events to WizardLogic, whose verbs it carries out on the widgets.
class WizardWindow : public QWidget, private WizardControls {
    Q_OBJECT

public:
    WizardWindow(SystemProbe& probe, FileSystem& files, Desktop& desktop, QWidget* parent = nullptr);

    // Ticks of Timer1 counted so far; counting stops at the fifth.
    qint16 TickCount() const { return logic_.TickCount(); }
    // How the wizard ended: its last installation's result, or cancelled.
    installer::RunResult Result() const { return logic_.Result(); }

private:
    void BuildControls();
    QWidget* CreateControl(const Control& control, QWidget* parent);
    void ConnectHandlers();

    // The control of that design name; a name the tables do not make is a
    // programming error and throws.
    template <typename Widget>
    Widget* Find(std::string_view name) const;

    void Show(std::string_view control) override;
    void Hide(std::string_view control) override;
    void Move(std::string_view control, glyphboard::TwipPoint to) override;
    std::u16string Caption(std::string_view label) override;
    void SetCaption(std::string_view label, std::u16string_view caption) override;
    void AddListEntry(std::string_view list, std::u16string_view entry) override;
    std::u16string SelectListEntry(std::string_view list, int index) override;
    void ShowReport(std::string_view label, std::string_view box, std::u16string_view report) override;
    void StartTimer(std::string_view timer, int intervalMs) override;
    void MakeTopmost() override;
    void SetOuterSize(glyphboard::TwipSize size) override;
    void CloseWindow() override;

    WizardLogic logic_;
};

} // namespace installer::wizard
