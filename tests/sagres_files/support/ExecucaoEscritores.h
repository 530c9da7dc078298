#pragma once

#include "sagres_files/skeleton/DescricaoEscritor.h"
#include "sagres_files/skeleton/ExecutaEscritor.h"
#include "tests/sagres_files/support/InstalacaoGeracao.h"

#include <QFile>
#include <QStringList>
#include <initializer_list>
#include <utility>

namespace testsupport {

/// Puts a program writer on its box of the installation's module.
inline void Registra(InstalacaoGeracao &inst, DescricaoEscritor (*escritor)())
{
    const DescricaoEscritor d = escritor();
    inst.modulo->Escritores[d.caixa] = [escritor](TDM_GeraArquivoTXT &m) { ExecutaEscritor(m, escritor()); };
}

/// The lines of a written file, decoded from Windows-1252, without their CR LF;
/// empty when the file does not exist.
inline QStringList LinhasArquivo(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    QString texto = QString::fromLatin1(arquivo.readAll());
    if (texto.endsWith(u"\r\n"))
        texto.chop(2);
    return texto.isEmpty() ? QStringList() : texto.split(u"\r\n"_qs);
}

/// A record built field by field: each text padded with blanks to its width.
inline QString Registro(std::initializer_list<std::pair<QString, int>> campos)
{
    QString linha;
    for (const auto &[texto, largura] : campos)
        linha += texto.leftJustified(largura, u' ', true);
    return linha;
}

/// The text of the error log's rows, "TIPO|ID|ERRO", trimmed.
inline QStringList ErrosRegistrados(TDM_GeraArquivoTXT &modulo)
{
    QStringList erros;
    data::DataSet &ds = modulo.cdsXML_Erros;
    ds.first();
    while (!ds.eof()) {
        erros << ds.fieldByName(u"TIPO"_qs).asString().trimmed() + u'|' + ds.fieldByName(u"ID"_qs).asString().trimmed()
                     + u'|' + ds.fieldByName(u"ERRO"_qs).asString().trimmed();
        ds.next();
    }
    return erros;
}

} // namespace testsupport
