// The keyboard of the live TV screen: one handler, stages tested in order, like a television remote.
#include "canliekran.h"

#include "clock.h"
#include "dil.h"
#include "duzen.h"
#include "tema.h"

namespace corvalis {

namespace {
bool enter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
} // namespace

// The stages run in a fixed order: search field, channel move, schedule panel, archive keys in
// full screen, general keys, then full-screen or list keys. The first stage that consumes a key
// ends the handling, so an earlier stage shadows a later one.
bool CanliEkran::tus(int key, int modifiers, const QString& text, bool autoRepeat) {
    // The search field of "Tümü" has the keys: it leaves only these to the screen.
    if (_aramaOdakta) {
        // Escape first clears a non-empty query and tells the field through aramaMetniDegisti so
        // it empties too. It then hands focus back to the list.
        if (key == Qt::Key_Escape) {
            if (!_sorgu.isEmpty()) {
                emit aramaMetniDegisti(QString());
                _sorguDegis(QString());
            }
            setAramaOdakta(false);
            emit odakIstegi();
            return true;
        }
        // Down or Enter leave the field for the channel list, and Enter also plays the selected
        // row if there is one.
        if (key == Qt::Key_Down || enter(key)) {
            setAramaOdakta(false);
            emit odakIstegi();
            if (enter(key) && kanalSayisi() > 0) _oynat();
            _katOdakta = false;
            emit secimDegisti();
            return true;
        }
        // Other keys are left to the field for typing.
        return false;
    }

    // Outside full screen, every key that reaches this point calls _listeUyandir first.
    if (!_tamEkranda) _listeUyandir();

    // During a move every key is swallowed: Up and Down move the channel, and Enter or Escape end
    // the move.
    if (_tasiyor) {
        if (key == Qt::Key_Up)
            _tasi(-1);
        else if (key == Qt::Key_Down)
            _tasi(1);
        else if (enter(key) || key == Qt::Key_Escape)
            _tasiBitir();
        return true;
    }

    // With the schedule open, its keys are handled here, and any other key falls through to the
    // later stages.
    if (_akisAcik) {
        switch (key) {
        case Qt::Key_Escape:
        case Qt::Key_Backspace:
        case Qt::Key_G:
        case Qt::Key_F2:
            _akisAcik = false;
            emit altDurumDegisti();
            return true;
        case Qt::Key_Left:
            _akisGunDegis(-1);
            return true;
        case Qt::Key_Right:
            _akisGunDegis(1);
            return true;
        case Qt::Key_Up:
            // Up and Down scroll the schedule by the same fixed step in opposite directions.
            emit akisKaydirIstegi(-116);
            return true;
        case Qt::Key_Down:
            emit akisKaydirIstegi(116);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // The programme on air, from its start, when the channel keeps recordings.
            const int n = akisProgramSayisi();
            for (int i = 0; i < n; ++i)
                if (akisArsivDurumu(i) == 2) {
                    akisProgramiOynat(i);
                    break;
                }
            return true;
        }
        default:
            break;
        }
    }

    // Archive keys come before the general ones, so they can take over any general key while both
    // conditions hold.
    if (_arsiv && _tamEkranda && _arsivTusu(key)) return true;

    if (_genelTus(key, modifiers, text, autoRepeat)) return true;
    return _tamEkranda ? _tamEkranTusu(key, autoRepeat) : _listeTusu(key);
}

bool CanliEkran::_genelTus(int key, int modifiers, const QString& text, bool tekrar) {
    const bool ctrl = modifiers & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_G:
        _akisAc();
        return true;
    case Qt::Key_E:
        _rehberAc();
        return true;
    // Escape and Backspace leave full screen first, and only from the list do they go back.
    case Qt::Key_Escape:
    case Qt::Key_Backspace:
        if (_tamEkranda)
            _tamEkran(false);
        else
            geriIstegi();
        return true;
    default:
        break;
    }
    // Ctrl+F is tested before the plain F below, so it opens the search instead of toggling full
    // screen.
    if (ctrl && key == Qt::Key_F) {
        _ara();
        return true;
    }
    switch (key) {
    case Qt::Key_F:
    case Qt::Key_F11:
        _tamEkran(!_tamEkranda);
        return true;
    case Qt::Key_Space:
        _duraklat();
        bildir(this, _duraklatildi ? dil(QStringLiteral("Duraklatıldı")) : dil(QStringLiteral("Devam")));
        return true;
    // Channel Up and Page Down step forward; Channel Down and Page Up step back.
    case Qt::Key_ChannelUp:
        _kanalDegis(1, tekrar);
        return true;
    case Qt::Key_ChannelDown:
        _kanalDegis(-1, tekrar);
        return true;
    case Qt::Key_M:
        _sessiz();
        return true;
    case Qt::Key_R:
        _geriCagir();
        return true;
    case Qt::Key_PageUp:
        _kanalDegis(-1, tekrar);
        return true;
    case Qt::Key_PageDown:
        _kanalDegis(1, tekrar);
        return true;
    case Qt::Key_F1: {
        // The jump happens only if a favourites category exists, but the key is consumed either
        // way.
        const int fav = _katBul(Duzen::kFav);
        if (fav >= 0) {
            _katSira = fav;
            _kanalSira = 0;
            _kanallariKur();
            emit secimDegisti();
        }
        return true;
    }
    case Qt::Key_F2:
        _akisAc();
        return true;
    case Qt::Key_F3:
        _favori();
        return true;
    case Qt::Key_F4:
        _sesDili();
        return true;
    default:
        break;
    }
    // A single typed digit goes to number entry, from the list or from full screen alike.
    if (text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9')) {
        _numaraGir(text);
        return true;
    }
    return false;
}

bool CanliEkran::_tamEkranTusu(int key, bool tekrar) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        _tamEkran(false);
        return true;
    // In full screen, Up moves to the next row and Down to the previous one, the reverse of the
    // list, where Up moves to a smaller row.
    case Qt::Key_Up:
        _kanalDegis(1, tekrar);
        return true;
    case Qt::Key_Down:
        _kanalDegis(-1, tekrar);
        return true;
    case Qt::Key_Right:
        _geriCagir();
        return true;
    default:
        return false;
    }
}

bool CanliEkran::_listeTusu(int key) {
    switch (key) {
    case Qt::Key_Left:
        _katOdakta = true;
        emit secimDegisti();
        return true;
    case Qt::Key_Right:
        _katOdakta = false;
        emit secimDegisti();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int adim = key == Qt::Key_Up ? -1 : 1;
        // With the category column focused, Up and Down change category with wrapping, reset the
        // channel cursor and rebuild the rows.
        if (_katOdakta) {
            const int n = int(_kategoriler.size());
            _katSira = ((_katSira + adim) % n + n) % n;
            _kanalSira = 0;
            _kanallariKur();
        } else if (kanalSayisi() > 0) {
            const int n = kanalSayisi();
            _kanalSira = ((_kanalSira + adim) % n + n) % n;
        }
        emit secimDegisti();
        _gorunurYap();
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter on a category only moves focus to the channel column.
        if (_katOdakta) {
            _katOdakta = false;
            emit secimDegisti();
        } else if (kanalSayisi() > 0) {
            // Enter on the channel already playing goes to full screen instead of restarting it.
            if (_oynayan && m_kanalModeli->kanal(_kanalSira).sid == _oynayan->sid)
                _tamEkran(true);
            else
                _oynat();
        }
        return true;
    case Qt::Key_O:
        _oran();
        return true;
    case Qt::Key_Menu: {
        // Without a reported width, 1280 is assumed. Each column places the menu at its own
        // fraction of the width. y is the selected row's bottom minus the scroll offset, plus a
        // fixed 105: row 3 with offset 60 gives 4*kSatirYuksekligi + 45.
        const double w = m_genislik > 0 ? m_genislik : 1280;
        const int sira = _katOdakta ? _katSira : _kanalSira;
        const int ofset = _katOdakta ? m_katKaydirma : m_kanalKaydirma;
        const double x = (_katOdakta ? 0.12 : 0.3) * w;
        const double y = sira * kSatirYuksekligi - ofset + 105 + kSatirYuksekligi;
        emit menuIstegi(_katOdakta, x, y);
        return true;
    }
    case Qt::Key_T:
        // T enters move mode only when tasinabilir allows it.
        if (tasinabilir()) {
            _tasiyor = true;
            emit altDurumDegisti();
            emit secimDegisti();
        }
        return true;
    case Qt::Key_Delete:
        _sil();
        return true;
    default:
        return false;
    }
}

void CanliEkran::_numaraGir(const QString& rakam) {
    // Longer numbers than any channel list could hold are not taken (no overflow, no endless notice).
    if (_numara.size() < kNumaraEnCok) _numara += rakam;
    // The notice shows the digits typed so far, even when the new one was not added.
    bildir(this, dil(QStringLiteral("Kanal: {0}"), {_numara}));
    // Restarting the timer on each digit means the number is taken kNumaraMs after the last digit.
    _numaraSayaci->stop();
    _numaraSayaci->start(kNumaraMs);
}

void CanliEkran::_numaraBitti() {
    bool ok = false;
    // The number is parsed in base 10. An entry outside 1..row count, or one that ends while the
    // screen is hidden, is dropped.
    const int n = _numara.toInt(&ok, 10);
    _numara.clear();
    if (!gosteriliyor() || !ok || n < 1 || n > kanalSayisi()) return;
    // Numbers are one-based, so typing 3 selects row 2.
    _kanalSira = n - 1;
    emit secimDegisti();
    _oynat();
    _gorunurYap();
}

} // namespace corvalis
