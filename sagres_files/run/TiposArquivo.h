#pragma once

#include <QString>
#include <QStringList>
#include <vector>

/// One kind of SAGRES file: its box on the screen (Ch0 to Ch42, in run
/// order), the box caption, the writer's name, the file's base name (after
/// the managing-unit and period prefix), what the status label shows while it
/// is written, and whether its status row names the file with ".TXT".
struct TipoArquivo {
    int caixa;
    QString legendaCaixa;
    QString escritor;
    QString nomeBase;
    QString legendaStatus;
    bool extensaoMaiuscula = false;

    /// The name its status row shows: the base name, with ".TXT" for the
    /// three kinds whose writers spell it so (the file on disk keeps ".txt").
    QString nomeStatus() const;
};

/// The 43 file kinds in box order.
const std::vector<TipoArquivo> &TiposArquivo();

/// The 13 items of the month list, "01 - Orçamento" first.
const QStringList &MesesSAGRES();
