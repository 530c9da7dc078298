#pragma once

#include <QString>
#include <QStringList>

/// A list with a tick per item, as a screen offers the resource-source groups:
/// the service fills it with the groups' captions and reads which are ticked.
class ListaMarcavel {
public:
    virtual ~ListaMarcavel() = default;
    virtual void limpa() = 0;
    virtual void acrescenta(const QString &legenda) = 0;
    virtual int quantidade() const = 0;
    virtual bool marcado(int indice) const = 0;
};

/// A list that keeps a caption and a value per option: the detail options of
/// a resource source are handed to it.
class ListaComValores {
public:
    virtual ~ListaComValores() = default;
    virtual void defineOpcoes(const QStringList &legendas, const QStringList &valores) = 0;
};
