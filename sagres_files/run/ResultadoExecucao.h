#pragma once

/// How the last generation run ended.
enum class ResultadoExecucao {
    NaoExecutada,
    /// A check refused it ("Caminho da pasta ... é inválido!", ...).
    Recusada,
    /// Every file written ("Arquivos Gerados Com Sucesso!").
    Concluida,
    /// No file had a row ("Nenhum Arquivo para Ser Exportado!").
    SemLinhas,
    /// Some rows were rejected or a file was not generated.
    ComErros,
    /// "Cancelar" stopped it.
    Cancelada,
    /// A termination signal stopped it.
    Interrompida,
    /// A database or file error ended it.
    Falhou,
};

/// What became of the marks a monthly run writes once its files are in: the
/// period's commitments and liquidations as sent, the entity's lock date.
enum class MarcasEnvio {
    /// Not written, or rolled back.
    Nenhuma,
    /// Their commit went to the server and no answer came: the server may
    /// have committed them.
    Incertas,
    /// Committed.
    Gravadas,
};
