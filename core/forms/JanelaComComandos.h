#pragma once

/// A main window whose commands a screen in edit mode switches off, so that
/// no other screen opens while a record is edited (see ModoEdicao).
class JanelaComComandos {
public:
    virtual ~JanelaComComandos() = default;
    /// Enables every command (true) or disables them all.
    virtual void HabilitaComandos(bool habilita) = 0;
};
