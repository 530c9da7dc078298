#pragma once

#include <QString>

class ConsultaTabelaTCE;
class DelegadoGradeCadastro;

namespace data {
class DataSet;
}

/// Colours a register grid by its court code: `coluna` is the model column
/// of the code cell, `campo` the dataset field that holds the code, and a
/// row's code is missing when `ConsultaTabelaTCE::CodigoAusente` says so
/// (empty, or not in the court table when its file was read). The dataset
/// and the table must outlive the delegate.
void LigaCorCodigoTCE(DelegadoGradeCadastro &delegado, const data::DataSet &dados, const QString &campo, int coluna,
                      const ConsultaTabelaTCE &tabela);
