#pragma once

#include <QLoggingCategory>

// The application library's logging categories, one per room, declared once here. Debug output is off by
// default; QT_LOGGING_RULES="corvalis.*.debug=true" turns it on. Secrets (passwords, tokens, addresses that
// carry them) are never logged.
Q_DECLARE_LOGGING_CATEGORY(lcKabuk)      // corvalis.kabuk: start-up, screen stack, window, language
Q_DECLARE_LOGGING_CATEGORY(lcTema)       // corvalis.tema: theme, fonts, notices
Q_DECLARE_LOGGING_CATEGORY(lcSaglayici)  // corvalis.saglayici: provider requests, catalogue, guide
Q_DECLARE_LOGGING_CATEGORY(lcDepolar)    // corvalis.depolar: the user state stores
Q_DECLARE_LOGGING_CATEGORY(lcHesap)      // corvalis.hesap: account source, sign-in, keyring
Q_DECLARE_LOGGING_CATEGORY(lcOynatma)    // corvalis.oynatma: playback helpers
Q_DECLARE_LOGGING_CATEGORY(lcOrtak)      // corvalis.ortak: pictures and shared controls
Q_DECLARE_LOGGING_CATEGORY(lcEkranlar)   // corvalis.ekranlar: the screens
Q_DECLARE_LOGGING_CATEGORY(lcGuncelleme) // corvalis.guncelleme: the update check, download and hand-over
Q_DECLARE_LOGGING_CATEGORY(lcMesajlar)   // corvalis.mesajlar: operator message polls, pings, receipts
