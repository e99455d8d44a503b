/*
 * Defines the logging categories declared in gunluk.h, each named under "corvalis.". The QtInfoMsg
 * threshold keeps debug messages off unless logging rules enable them.
 */
#include "gunluk.h"

Q_LOGGING_CATEGORY(lcKabuk, "corvalis.kabuk", QtInfoMsg)
Q_LOGGING_CATEGORY(lcTema, "corvalis.tema", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSaglayici, "corvalis.saglayici", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDepolar, "corvalis.depolar", QtInfoMsg)
Q_LOGGING_CATEGORY(lcHesap, "corvalis.hesap", QtInfoMsg)
Q_LOGGING_CATEGORY(lcOynatma, "corvalis.oynatma", QtInfoMsg)
Q_LOGGING_CATEGORY(lcOrtak, "corvalis.ortak", QtInfoMsg)
Q_LOGGING_CATEGORY(lcEkranlar, "corvalis.ekranlar", QtInfoMsg)
Q_LOGGING_CATEGORY(lcGuncelleme, "corvalis.guncelleme", QtInfoMsg)
Q_LOGGING_CATEGORY(lcMesajlar, "corvalis.mesajlar", QtInfoMsg)
