#pragma once

class QString;

/// A main window whose commands its screens switch off: a screen in edit
/// mode, so that no other screen opens while a record is edited (see
/// ModoEdicao); the generation screen, while its run is under way.
class JanelaComComandos {
public:
    virtual ~JanelaComComandos() = default;
    /// Enables every command (true) or disables them all.
    virtual void HabilitaComandos(bool habilita) = 0;
    /// A generation run is under way in one of the window's screens (true)
    /// or has ended. Meanwhile every command that opens a screen refuses,
    /// saying why in the status bar: the run holds the connection the
    /// screens share.
    virtual void GeracaoEmAndamento(bool emAndamento) = 0;
    /// Says in the status bar what happened during a run (a refusal, a
    /// note), until the run ends; said after a run (how it ended), until the
    /// next one starts.
    virtual void AvisaDuranteGeracao(const QString &texto) = 0;
};
