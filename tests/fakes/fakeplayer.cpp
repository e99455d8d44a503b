/*
 * FakePlayer stands in for a media engine by keeping its state in plain members, and each setter
 * emits its change signal only when the value really differs, so a test sees one event per change.
 * open records the call, stops the previous stream, then plays at once or waits in buffering.
 * Property writes are logged and stored. Reads answer first from per-name scripted queues, then
 * from stored properties. After release, opens, writes and reads fail. The factory hands each
 * player to the caller and keeps only a tracking pointer to it.
 */
#include "fakeplayer.h"

namespace corvalis {

FakePlayer::FakePlayer(const PlayerConfig& cfg, WakeLock* wakeLock, QObject* parent)
    : Player(parent), config(cfg), wakeLock_(wakeLock) {
    // Starts the track lists with just the "auto" and "no" entries, matching the "auto" selections
    // the members start with.
    setTracks({}, {});
}

QCoro::Task<bool> FakePlayer::open(const QString& url, const QMap<QString, QString>& headers,
                                   std::optional<double> start) {
    // A released player refuses the open without adding it to `opened`.
    if (released) co_return false;
    opened.append({url, headers, start});
    // As with the engine, the stream that was playing stops; the new one plays once it has begun.
    setPlaying(false);
    setCompleted(false);
    // With start 120 and honoursStart false the position stays 0; a nullopt start also gives 0.
    setPosition(honoursStart ? start.value_or(0) : 0);
    // On a refused open the stream stays stopped and buffering is left as it was.
    if (openSucceeds) {
        if (startsOnOpen)
            beginPlayback();
        else
            setBuffering(true);
    }
    co_return openSucceeds;
}

void FakePlayer::playOrPause() {
    setPlaying(!playing_);
}

void FakePlayer::stop() {
    setBuffering(false);
    setPlaying(false);
    setPosition(0);
    setDuration(0);
}

void FakePlayer::seek(double seconds) {
    seeks.append(seconds);
    setPosition(seconds);
}

void FakePlayer::setVolume(double volume) {
    // setVolume(150) clamps to 100, and at volume 100 that emits nothing.
    volume = std::clamp(volume, 0.0, 100.0);
    if (volume != volume_) {
        volume_ = volume;
        emit volumeChanged(volume);
    }
}

void FakePlayer::setAudioTrack(const QString& id) {
    audioTrack_ = id;
    emit tracksChanged();
}

void FakePlayer::setSubtitleTrack(const QString& id) {
    subtitleTrack_ = id;
    emit tracksChanged();
}

QCoro::Task<bool> FakePlayer::setEngineProperty(const QString& name, const QString& value) {
    // A failing or released write is neither logged in `writes` nor stored.
    if (released || failingWrites.contains(name)) co_return false;
    writes.append({name, value});
    properties.insert(name, value);
    co_return true;
}

QCoro::Task<std::optional<QString>> FakePlayer::engineProperty(const QString& name) {
    // Logged before the released check, so reads after release still count.
    reads.append(name);
    if (released) co_return std::nullopt;
    auto it = m_scripted.find(name);
    // Queued answers are used one per read, in order, and a queued nullopt fails the read even if
    // `properties` holds the name.
    if (it != m_scripted.end() && !it->empty()) {
        auto answer = it->front();
        it->pop_front();
        co_return answer;
    }
    if (properties.contains(name)) co_return properties.value(name);
    co_return std::nullopt;
}

void FakePlayer::release() {
    released = true;
    setPlaying(false);
}

void FakePlayer::setPlaying(bool playing) {
    if (playing != playing_) {
        playing_ = playing;
        emit playingChanged(playing);
    }
}

void FakePlayer::beginPlayback() {
    setBuffering(false);
    setPlaying(true);
}

void FakePlayer::dropStream() {
    // As with the engine: the stream has stopped playing by the time its end is reported.
    setBuffering(false);
    // completed_ is set by hand here so that completedChanged comes after playingChanged(false),
    // and only on the first drop.
    const bool yeni = !completed_;
    completed_ = true;
    setPlaying(false);
    if (yeni) emit completedChanged(true);
}

void FakePlayer::failStream(const QString& text) {
    // The error signal comes first, before buffering and playing drop.
    raiseError(text);
    setBuffering(false);
    setPlaying(false);
}

void FakePlayer::setCompleted(bool completed) {
    if (completed != completed_) {
        completed_ = completed;
        emit completedChanged(completed);
    }
}

void FakePlayer::setBuffering(bool buffering) {
    if (buffering != buffering_) {
        buffering_ = buffering;
        emit bufferingChanged(buffering);
    }
}

void FakePlayer::setPosition(double position) {
    if (position != position_) {
        position_ = position;
        emit positionChanged(position);
    }
}

void FakePlayer::setDuration(double duration) {
    if (duration != duration_) {
        duration_ = duration;
        emit durationChanged(duration);
    }
}

void FakePlayer::setVideoSize(int width, int height) {
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        emit videoSizeChanged();
    }
}

void FakePlayer::setSubtitleText(const QString& text) {
    if (text != subtitleText_) {
        subtitleText_ = text;
        emit subtitleTextChanged(text);
    }
}

void FakePlayer::setTracks(const QList<PlayerTrack>& audio, const QList<PlayerTrack>& subtitles) {
    auto pseudo = [](const QString& type) {
        return QList<PlayerTrack>{{QStringLiteral("auto"), type, {}, {}, {}},
                                  {QStringLiteral("no"), type, {}, {}, {}}};
    };
    audio_ = pseudo(QStringLiteral("audio")) + audio;
    subtitles_ = pseudo(QStringLiteral("sub")) + subtitles;
    emit tracksChanged();
}

void FakePlayer::scriptReads(const QString& name, const QList<std::optional<QString>>& answers) {
    auto& queue = m_scripted[name];
    for (const auto& a : answers)
        queue.push_back(a);
}

std::unique_ptr<Player> FakePlayerFactory::create(const PlayerConfig& config) {
    // The caller owns the player; `created` keeps a QPointer, which goes null once the player is
    // deleted.
    auto player = std::make_unique<FakePlayer>(config, wakeLock);
    created.append(player.get());
    return player;
}

} // namespace corvalis
