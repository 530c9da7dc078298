#pragma once

#include "platform/fb/Credentials.h"

/// The database user and password the program connects with: the
/// environment variables PRAVOLT_DB_USER / PRAVOLT_DB_PASSWORD when set, else
/// the keys USUARIO / SENHA of section BANCO of the module's settings file
/// "TCEPBPARAM.INI" when present, else the product's fixed values. Never
/// logged or shown.
fb::Credentials CredenciaisBanco();
