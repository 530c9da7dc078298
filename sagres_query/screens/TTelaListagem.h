#pragma once

// A listing screen as its data module sees it: the controls its checks give
// the focus to, each behind a small interface, so the data module never
// touches a widget. The form fills the record; tests fill it with fakes.

/// A control the data module can give the focus to.
class ControleFoco {
public:
    virtual ~ControleFoco() = default;
    virtual void foca() = 0;
};

/// The references to the form's controls (`Tela`): the unit list, the two
/// date edits and, in the deliveries kind, the send type. A reference left
/// unset is simply not focused.
struct TTela {
    ControleFoco *EdUnidGe = nullptr;
    ControleFoco *EdDtIni = nullptr;
    ControleFoco *EdDtFim = nullptr;
    ControleFoco *tipoEnvio = nullptr;
};
