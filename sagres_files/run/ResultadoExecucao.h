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
