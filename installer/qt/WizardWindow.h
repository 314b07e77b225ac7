#pragma once

#include "PlatformSteps.h"
#include "SystemProbe.h"
#include "WizardControls.h"
#include "WizardLogic.h"

#include <QWidget>

#include <map>

namespace installer::wizard {

struct Control;

// The installer wizard frmMain: a welcome view with the user name and the
// version name, and four pages laid over it (consent, help, success,
// farewell). Pages are layers: showing one hides nothing, hiding one
// reveals whatever visible layer lies below it. Every control carries its
// design name as object name. The window builds the controls and forwards
// their events to WizardLogic by the controls' roles, and carries out the
// logic's verbs on the widgets of those roles.
class WizardWindow : public QWidget, private WizardControls {
    Q_OBJECT

public:
    WizardWindow(SystemProbe& probe, PlatformSteps& steps, Desktop& desktop, WizardLogic::Options options = {},
                 QWidget* parent = nullptr);

    // How the wizard ended: its last installation's result, or cancelled.
    installer::RunResult Result() const { return logic_.Result(); }

private:
    void BuildControls();
    QWidget* CreateControl(const Control& control, QWidget* parent);
    void ConnectHandlers();

    // The control of that role; a role without a control of that type is a
    // programming error and throws.
    template <typename Widget>
    Widget* Find(WizardControl role) const;

    void Show(WizardControl control) override;
    void Hide(WizardControl control) override;
    void Move(WizardControl control, glyphboard::TwipPoint to) override;
    std::u16string Caption(WizardControl label) override;
    void SetCaption(WizardControl label, std::u16string_view caption) override;
    void AddListEntry(WizardControl list, std::u16string_view entry) override;
    std::u16string SelectListEntry(WizardControl list, int index) override;
    void ShowReport(WizardControl label, WizardControl box, std::u16string_view report) override;
    void StartTimer(WizardControl timer, int intervalMs) override;
    void MakeTopmost() override;
    void SetOuterSize(glyphboard::TwipSize size) override;
    void CloseWindow() override;

    std::map<WizardControl, QObject*> controls_; // the controls by their roles
    WizardLogic logic_;
};

} // namespace installer::wizard
