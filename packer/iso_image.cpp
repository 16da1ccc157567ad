#include "packer/iso_image.h"

#include "menu/text_encoding.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

namespace lorv::pack {
namespace {

using Bytes = std::string;

// ISO 9660 writes most numbers twice, little- then big-endian.
void Le16(Bytes& b, std::uint16_t v) { b += char(v & 0xFF); b += char(v >> 8); }
void Be16(Bytes& b, std::uint16_t v) { b += char(v >> 8); b += char(v & 0xFF); }
void Le32(Bytes& b, std::uint32_t v) { for (int i = 0; i < 4; ++i) b += char((v >> (8 * i)) & 0xFF); }
void Be32(Bytes& b, std::uint32_t v) { for (int i = 3; i >= 0; --i) b += char((v >> (8 * i)) & 0xFF); }
void Both16(Bytes& b, std::uint16_t v) { Le16(b, v); Be16(b, v); }
void Both32(Bytes& b, std::uint32_t v) { Le32(b, v); Be32(b, v); }

struct Civil {
    long long year;
    int month, day, hour, minute, second;
};
// Days since 1970 to a date of the Gregorian calendar, for any day.
Civil FromUnix(std::int64_t t) {
    long long days = t / 86400, secs = t % 86400;
    if (secs < 0) secs += 86400, --days;
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    Civil c;
    c.day = int(doy - (153 * mp + 2) / 5 + 1);
    c.month = int(mp < 10 ? mp + 3 : mp - 9);
    c.year = yoe + era * 400 + (c.month <= 2);
    c.hour = int(secs / 3600);
    c.minute = int(secs / 60 % 60);
    c.second = int(secs % 60);
    return c;
}

// A directory record's date: years from 1900, which one byte holds to 2155.
Bytes ShortDate(std::int64_t t) {
    Civil c = FromUnix(t);
    if (c.year < 1900) c = {1900, 1, 1, 0, 0, 0};
    if (c.year > 2155) c = {2155, 12, 31, 23, 59, 59};
    Bytes b;
    for (long long v : {c.year - 1900, (long long)c.month, (long long)c.day, (long long)c.hour,
                        (long long)c.minute, (long long)c.second, 0LL})
        b += char(v);
    return b;
}

// A volume descriptor's date: digits, hundredths, the offset from GMT.
Bytes LongDate(std::int64_t t) {
    Civil c = FromUnix(t);
    if (c.year < 1) c = {1, 1, 1, 0, 0, 0};
    if (c.year > 9999) c = {9999, 12, 31, 23, 59, 59};
    char text[20];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d00", int(c.year), c.month, c.day, c.hour, c.minute,
                  c.second);
    return Bytes(text, 16) + '\0';
}
Bytes NoDate() { return Bytes(16, '0') + '\0'; }

Bytes Padded(const Bytes& text, std::size_t n, char fill = ' ') {
    Bytes b = text.substr(0, n);
    b.resize(n, fill);
    return b;
}
Bytes Ucs2(const std::u16string& text) {
    Bytes b;
    for (char16_t c : text) Be16(b, c);
    return b;
}
Bytes Ucs2Padded(const std::u16string& text, std::size_t n) {
    Bytes b = Ucs2(text).substr(0, n & ~std::size_t(1));
    while (b.size() + 2 <= n) b += Bytes("\0 ", 2);
    b.resize(n, '\0');
    return b;
}

std::uint32_t Sectors(std::uint64_t bytes) { return std::uint32_t((bytes + kSectorSize - 1) / kSectorSize); }

// One extent holds less than 4 GiB; the last sector's worth stays free so that
// each extent but the last is whole sectors.
constexpr std::uint64_t kExtentBytes = 0xFFFFF800u;
// ISO 9660's levels: the root is the first; a folder on the ninth moves.
constexpr int kDeepestLevel = 8;
constexpr std::uint32_t kEndPadding = 150;

// Rock Ridge's modes: a disc is read-only, so every file and folder reads so.
constexpr std::uint32_t kFileMode = 0100444, kFolderMode = 040555;

Bytes Susp(const char* signature, const Bytes& body) {
    Bytes b(signature, 2);
    b += char(4 + body.size());
    b += char(1);
    return b + body;
}
Bytes Px(std::uint32_t mode, std::uint32_t links) {
    Bytes b;
    Both32(b, mode);
    Both32(b, links);
    Both32(b, 0);
    Both32(b, 0);
    return Susp("PX", b);
}
Bytes Tf(std::int64_t t) { return Susp("TF", char(0x02) + ShortDate(t)); }
Bytes Lba(const char* signature, std::uint32_t lba) {
    Bytes b;
    Both32(b, lba);
    return Susp(signature, b);
}
std::vector<Bytes> Nm(const std::string& name) {
    std::vector<Bytes> out;
    for (std::size_t at = 0; at < name.size(); at += 250) {
        const bool more = at + 250 < name.size();
        out.push_back(Susp("NM", char(more ? 1 : 0) + name.substr(at, 250)));
    }
    return out;
}
Bytes Rr(bool nm, bool cl, bool pl, bool re) {
    return Susp("RR", Bytes(1, char(0x01 | 0x80 | (nm ? 0x08 : 0) | (cl ? 0x10 : 0) | (pl ? 0x20 : 0) |
                                    (re ? 0x40 : 0))));
}
Bytes Er() {
    const Bytes id = "RRIP_1991A";
    const Bytes des = "THE ROCK RIDGE INTERCHANGE PROTOCOL PROVIDES SUPPORT FOR POSIX FILE SYSTEM SEMANTICS";
    // Free text: readers go by the identifier alone.
    const Bytes src = "PLEASE CONTACT THE DISC PUBLISHER FOR THE PROTOCOL'S SOURCE. SEE THE PUBLISHER IDENTIFIER "
                      "IN THE PRIMARY VOLUME DESCRIPTOR FOR CONTACT INFORMATION.";
    Bytes b;
    b += char(id.size());
    b += char(des.size());
    b += char(src.size());
    b += char(1);
    return Susp("ER", b + id + des + src);
}

// Rock Ridge entries that do not fit a directory record go on in a
// continuation area; areas are packed into sectors and never cross one.
struct Continuations {
    std::uint32_t base = 0;
    std::uint64_t used = 0;
    Bytes bytes;  // when writing: the areas' sectors
    bool writing = false;
    std::pair<std::uint32_t, std::uint32_t> Place(const Bytes& area) {
        if (used % kSectorSize + area.size() > kSectorSize) used = (used + kSectorSize - 1) / kSectorSize * kSectorSize;
        const std::uint64_t at = used;
        used += area.size();
        if (writing) {
            if (bytes.size() < used) bytes.resize(used, '\0');
            std::memcpy(&bytes[at], area.data(), area.size());
        }
        return {base + std::uint32_t(at / kSectorSize), std::uint32_t(at % kSectorSize)};
    }
    std::uint32_t SectorCount() const { return Sectors(used); }
};

struct Record {
    std::uint32_t lba = 0;
    std::uint32_t size = 0;
    std::int64_t time = 0;
    std::uint8_t flags = 0;
    Bytes id;
    std::vector<Bytes> su;  // Rock Ridge entries, in order
};

Bytes RecordBytes(const Record& r, Continuations* more) {
    Bytes b;
    b += '\0';  // length, below
    b += '\0';
    Both32(b, r.lba);
    Both32(b, r.size);
    b += ShortDate(r.time);
    b += char(r.flags);
    b += '\0';
    b += '\0';
    Both16(b, 1);
    b += char(r.id.size());
    b += r.id;
    if (b.size() % 2) b += '\0';
    const std::size_t room = 254 - b.size();
    std::size_t total = 0;
    for (const Bytes& e : r.su) total += e.size();
    if (total <= room) {
        for (const Bytes& e : r.su) b += e;
    } else {
        std::size_t e = 0, inlineBytes = 0;
        while (e < r.su.size() && inlineBytes + r.su[e].size() + 28 <= room) inlineBytes += r.su[e++].size();
        for (std::size_t i = 0; i < e; ++i) b += r.su[i];
        Bytes area;
        for (std::size_t i = e; i < r.su.size(); ++i) area += r.su[i];
        const auto [lba, offset] = more->Place(area);
        Bytes ce;
        Both32(ce, lba);
        Both32(ce, offset);
        Both32(ce, std::uint32_t(area.size()));
        b += Susp("CE", ce);
    }
    if (b.size() % 2) b += '\0';
    b[0] = char(b.size());
    return b;
}

// Records into a folder's sectors: a record never crosses a sector's end.
void Append(Bytes& dir, const Bytes& record) {
    const std::size_t left = kSectorSize - dir.size() % kSectorSize;
    if (record.size() > left) dir.append(left, '\0');
    dir += record;
}
void PadToSector(Bytes& b) { b.resize(std::size_t(Sectors(b.size())) * kSectorSize, '\0'); }

struct Node {
    const ImageEntry* entry = nullptr;  // null: RR_MOVED
    Node* parent = nullptr;             // where it belongs
    Node* isoParent = nullptr;          // where ISO 9660 holds it
    std::vector<Node*> children;        // in Joliet's order
    std::vector<Node*> moved;           // RR_MOVED: the folders moved here
    std::string isoName, movedName;     // 8.3 names; movedName in RR_MOVED
    std::u16string joliet;
    bool folder = false, relocated = false;
    int level = 1;  // in ISO 9660's tree
    std::int64_t time = 0;
    std::uint64_t size = 0;
    std::uint32_t isoLba = 0, isoSize = 0, jolietLba = 0, jolietSize = 0, dataLba = 0;
    int isoNumber = 0, jolietNumber = 0;
    std::string shownPath;  // from the disc root, for failures
};

// An 8.3 name of d-characters (A-Z, 0-9, _).
std::pair<std::string, std::string> DNameParts(const std::string& name, bool folder) {
    auto dchars = [](const std::string& text) {
        std::string out;
        for (std::size_t i = 0; i < text.size();) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            const std::size_t n = c < 0x80 ? 1 : std::max<std::size_t>(1, Utf8CharLength(text, i));
            if (c >= 'a' && c <= 'z') out += char(c - 32);
            else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') out += char(c);
            else out += '_';
            i += n;
        }
        return out;
    };
    const std::size_t dot = folder ? std::string::npos : name.rfind('.');
    std::string stem = dchars(name.substr(0, dot)).substr(0, 8);
    std::string ext = dot == std::string::npos ? "" : dchars(name.substr(dot + 1)).substr(0, 3);
    if (stem.empty()) stem = "_";
    return {stem, ext};
}

// ISO 9660's order of identifiers: the name, then the extension, each padded with blanks.
std::string IsoKey(const std::string& id) {
    const std::size_t dot = id.find('.');
    return Padded(id.substr(0, dot), 8) + Padded(dot == std::string::npos ? "" : id.substr(dot + 1), 3);
}

// Unique 8.3 names for `items` (in their given order), none of them in `taken`.
void NameUniquely(const std::vector<Node*>& items, std::set<std::string> taken, bool inMoved) {
    std::map<std::string, int> nextNumber;  // by the name before numbering: many alike stay quick
    for (Node* n : items) {
        const std::pair<std::string, std::string> parts = DNameParts(n->entry->name, n->folder);
        const std::string& stem = parts.first;
        const std::string& ext = parts.second;
        auto full = [&](const std::string& s) { return ext.empty() ? s : s + "." + ext; };
        std::string id = full(stem);
        int& k = nextNumber[id];
        while (taken.count(id)) {
            const std::string digits = std::to_string(++k);
            id = full(stem.substr(0, 8 - std::min<std::size_t>(8, digits.size())) + digits);
        }
        taken.insert(id);
        (inMoved ? n->movedName : n->isoName) = id;
    }
}

}  // namespace

struct IsoImage::Layout {
    ImageOptions options;
    std::string fault;
    std::vector<std::unique_ptr<Node>> nodes;
    Node* root = nullptr;
    Node* rrMoved = nullptr;
    std::vector<Node*> isoDirs, jolietDirs, dataFiles;  // in path-table and data order
    std::vector<Node*> isoOrder;                        // ISO 9660's folders as placed
    std::uint32_t ptSectors = 0, jptSectors = 0, ptBytes = 0, jptBytes = 0;
    std::uint32_t ptL = 0, ptM = 0, jptL = 0, jptM = 0;
    std::uint32_t ceBase = 0, ceSectors = 0, dataBase = 0, totalSectors = 0;
    std::uint64_t dataBytes = 0;

    Node* Add(const ImageEntry* e, Node* parent, const std::string& shown) {
        nodes.push_back(std::make_unique<Node>());
        Node* n = nodes.back().get();
        n->entry = e;
        n->parent = n->isoParent = parent;
        n->folder = e->folder;
        n->size = e->size;
        n->time = e->time;
        n->shownPath = shown;
        n->joliet = Utf16FromUtf8(e->name);
        if (!n->folder) n->joliet += u";1";
        return n;
    }

    // A folder's date: its newest file's, so that a copy of the tree (whose
    // folders get the copy's date) makes the same image; the volume's when it holds none.
    std::int64_t Build(Node* n) {
        std::vector<const ImageEntry*> kids;
        for (const ImageEntry& c : n->entry->children) kids.push_back(&c);
        std::sort(kids.begin(), kids.end(), [](const ImageEntry* a, const ImageEntry* b) { return a->name < b->name; });
        std::int64_t newest = INT64_MIN;
        for (const ImageEntry* c : kids) {
            Node* k = Add(c, n, n == root ? c->name : n->shownPath + "/" + c->name);
            n->children.push_back(k);
            newest = std::max(newest, k->folder ? Build(k) : k->time);
        }
        n->time = newest == INT64_MIN ? options.volumeTime : newest;
        return newest == INT64_MIN ? INT64_MIN : newest;
    }

    std::vector<Node*> IsoChildren(const Node* d) const {
        std::vector<Node*> out;
        if (d == rrMoved) out = d->moved;
        else out = d->children;
        if (d == root && rrMoved) out.push_back(rrMoved);
        const bool inMoved = d == rrMoved;
        std::sort(out.begin(), out.end(), [inMoved](const Node* a, const Node* b) {
            return IsoKey(inMoved ? a->movedName : a->isoName) < IsoKey(inMoved ? b->movedName : b->isoName);
        });
        return out;
    }
    // The folders ISO 9660 holds in d, in its order.
    std::vector<Node*> IsoSubfolders(const Node* d) const {
        std::vector<Node*> out;
        for (Node* c : IsoChildren(d))
            if (c->folder && (d == rrMoved || !c->relocated)) out.push_back(c);
        return out;
    }

    Record Base(const Node* n, std::uint32_t lba, std::uint32_t size, std::uint8_t flags, Bytes id) const {
        Record r;
        r.lba = lba;
        r.size = size;
        r.time = n->time;
        r.flags = flags;
        r.id = std::move(id);
        return r;
    }
    std::uint32_t Links(const Node* d) const {
        std::uint32_t links = 2;
        for (const Node* c : d == rrMoved ? d->moved : d->children) links += c->folder;
        return links;
    }

    Bytes IsoDirectory(const Node* d, Continuations& more) const {
        Bytes dir;
        // "." and "..": the root's "." also says that Rock Ridge is here.
        Record self = Base(d, d->isoLba, d->isoSize, 0x02, Bytes(1, '\0'));
        if (d == root) self.su.push_back(Susp("SP", Bytes("\xBE\xEF\0", 3)));
        self.su.push_back(Rr(false, false, false, false));
        self.su.push_back(Px(kFolderMode, Links(d)));
        self.su.push_back(Tf(d->time));
        if (d == root) self.su.push_back(Er());
        Append(dir, RecordBytes(self, &more));
        const Node* up = d == root ? root : d->isoParent;
        Record parent = Base(up, up->isoLba, up->isoSize, 0x02, Bytes(1, '\1'));
        parent.su.push_back(Rr(false, false, d->relocated, false));
        parent.su.push_back(Px(kFolderMode, Links(up)));
        parent.su.push_back(Tf(up->time));
        if (d->relocated) parent.su.push_back(Lba("PL", d->parent->isoLba));
        Append(dir, RecordBytes(parent, &more));

        for (const Node* c : IsoChildren(d)) {
            const bool placeholder = c->relocated && d != rrMoved;
            const std::string rrName = c == rrMoved ? ".rr_moved" : c->entry->name;
            if (c->folder && !placeholder) {
                Record r = Base(c, c->isoLba, c->isoSize, 0x02, d == rrMoved ? c->movedName : c->isoName);
                r.su.push_back(Rr(true, false, false, d == rrMoved));
                r.su.push_back(Px(kFolderMode, Links(c)));
                r.su.push_back(Tf(c->time));
                for (Bytes& e : Nm(rrName)) r.su.push_back(e);
                if (d == rrMoved) r.su.push_back(Susp("RE", ""));
                Append(dir, RecordBytes(r, &more));
            } else if (placeholder) {
                // An empty file where the folder belongs; CL leads to it.
                Record r = Base(c, 0, 0, 0x00, c->isoName);
                r.su.push_back(Rr(true, true, false, false));
                r.su.push_back(Px(kFolderMode, Links(c)));
                r.su.push_back(Tf(c->time));
                for (Bytes& e : Nm(rrName)) r.su.push_back(e);
                r.su.push_back(Lba("CL", c->isoLba));
                Append(dir, RecordBytes(r, &more));
            } else {
                const std::string id = c->isoName + ";1";
                std::uint64_t left = c->size;
                std::uint32_t lba = c->dataLba;
                do {
                    const std::uint64_t part = std::min(left, kExtentBytes);
                    left -= part;
                    Record r = Base(c, c->size ? lba : 0, std::uint32_t(part), left ? 0x80 : 0x00, id);
                    r.su.push_back(Rr(true, false, false, false));
                    r.su.push_back(Px(kFileMode, 1));
                    r.su.push_back(Tf(c->time));
                    for (Bytes& e : Nm(rrName)) r.su.push_back(e);
                    Append(dir, RecordBytes(r, &more));
                    lba += std::uint32_t(part / kSectorSize);
                } while (left);
            }
        }
        PadToSector(dir);
        return dir;
    }

    Bytes JolietDirectory(const Node* d) const {
        Bytes dir;
        Append(dir, RecordBytes(Base(d, d->jolietLba, d->jolietSize, 0x02, Bytes(1, '\0')), nullptr));
        const Node* up = d == root ? root : d->parent;
        Append(dir, RecordBytes(Base(up, up->jolietLba, up->jolietSize, 0x02, Bytes(1, '\1')), nullptr));
        for (const Node* c : d->children) {
            if (c->folder) {
                Append(dir, RecordBytes(Base(c, c->jolietLba, c->jolietSize, 0x02, Ucs2(c->joliet)), nullptr));
                continue;
            }
            std::uint64_t left = c->size;
            std::uint32_t lba = c->dataLba;
            do {
                const std::uint64_t part = std::min(left, kExtentBytes);
                left -= part;
                Append(dir, RecordBytes(Base(c, c->size ? lba : 0, std::uint32_t(part), left ? 0x80 : 0x00,
                                             Ucs2(c->joliet)),
                                        nullptr));
                lba += std::uint32_t(part / kSectorSize);
            } while (left);
        }
        PadToSector(dir);
        return dir;
    }

    // A path table, little- or big-endian: every folder in order, by its number's parent.
    Bytes PathTable(bool joliet, bool bigEndian) const {
        Bytes t;
        for (const Node* d : joliet ? jolietDirs : isoDirs) {
            Bytes id = d == root ? Bytes(1, '\0')
                                 : joliet ? Ucs2(d->joliet)
                                          : (d->isoParent == rrMoved && d->relocated ? d->movedName : d->isoName);
            const Node* up = d == root ? root : joliet ? d->parent : d->isoParent;
            t += char(id.size());
            t += '\0';
            const std::uint32_t lba = joliet ? d->jolietLba : d->isoLba;
            const std::uint16_t number = std::uint16_t(joliet ? up->jolietNumber : up->isoNumber);
            if (bigEndian) Be32(t, lba), Be16(t, number);
            else Le32(t, lba), Le16(t, number);
            t += id;
            if (id.size() % 2) t += '\0';
        }
        return t;
    }

    Bytes RootRecord(bool joliet) const {
        return RecordBytes(Base(root, joliet ? root->jolietLba : root->isoLba, joliet ? root->jolietSize : root->isoSize,
                                0x02, Bytes(1, '\0')),
                           nullptr);
    }

    Bytes Descriptor(bool joliet) const {
        Bytes b;
        b += char(joliet ? 2 : 1);
        b += "CD001";
        b += char(1);
        b += '\0';
        auto text = [&](const std::string& ascii, std::size_t n) {
            return joliet ? Ucs2Padded(Utf16FromUtf8(ascii), n) : Padded(ascii, n);
        };
        b += text("", 32);
        b += joliet ? Ucs2Padded(JolietLabel(options.label), 32) : Padded(IsoLabel(options.label), 32);
        b += Bytes(8, '\0');
        Both32(b, totalSectors);
        b += joliet ? Padded("%/E", 32, '\0') : Bytes(32, '\0');
        Both16(b, 1);
        Both16(b, 1);
        Both16(b, kSectorSize);
        Both32(b, joliet ? jptBytes : ptBytes);
        Le32(b, joliet ? jptL : ptL);
        Le32(b, 0);
        Be32(b, joliet ? jptM : ptM);
        Be32(b, 0);
        b += RootRecord(joliet);
        b += text("", 128);
        b += text("", 128);
        b += text("", 128);
        b += text("LORVPACK", 128);
        b += text("", 37);
        b += text("", 37);
        b += text("", 37);
        b += LongDate(options.volumeTime);
        b += LongDate(options.volumeTime);
        b += NoDate();
        b += NoDate();
        b += char(1);
        b.resize(kSectorSize, '\0');
        return b;
    }
};

IsoImage::IsoImage(const ImageEntry& rootEntry, const ImageOptions& options) : layout_(std::make_unique<Layout>()) {
    Layout& L = *layout_;
    L.options = options;
    L.nodes.push_back(std::make_unique<Node>());
    L.root = L.nodes.back().get();
    L.root->entry = &rootEntry;
    L.root->folder = true;
    L.Build(L.root);
    L.root->time = options.volumeTime;

    // Joliet's order within a folder: by UTF-16 units, as a reader compares them.
    for (auto& n : L.nodes)
        std::sort(n->children.begin(), n->children.end(),
                  [](const Node* a, const Node* b) { return a->joliet < b->joliet; });

    // ISO 9660 names, then its levels: a folder past the eighth moves to RR_MOVED.
    std::vector<Node*> walk = {L.root};
    std::vector<Node*> movedDirs;
    while (!walk.empty()) {
        Node* d = walk.back();
        walk.pop_back();
        std::vector<Node*> byName = d->children;
        std::sort(byName.begin(), byName.end(),
                  [](const Node* a, const Node* b) { return a->entry->name < b->entry->name; });
        std::set<std::string> taken;
        if (d == L.root) taken.insert("RR_MOVED");
        NameUniquely(byName, taken, false);
        for (Node* c : d->children) {
            if (!c->folder) continue;
            c->level = d->level + 1;
            if (c->level > kDeepestLevel) {
                c->relocated = true;
                c->level = 3;
                movedDirs.push_back(c);
            }
            walk.push_back(c);
        }
    }
    if (!movedDirs.empty()) {
        static const ImageEntry movedEntry = [] {
            ImageEntry e;
            e.name = "RR_MOVED";
            e.folder = true;
            return e;
        }();
        L.nodes.push_back(std::make_unique<Node>());
        L.rrMoved = L.nodes.back().get();
        L.rrMoved->entry = &movedEntry;
        L.rrMoved->folder = true;
        L.rrMoved->parent = L.rrMoved->isoParent = L.root;
        L.rrMoved->isoName = "RR_MOVED";
        L.rrMoved->level = 2;
        L.rrMoved->time = options.volumeTime;
        // Moved folders named in RR_MOVED by where they came from, so the names
        // do not hang on the walk's order.
        std::sort(movedDirs.begin(), movedDirs.end(),
                  [](const Node* a, const Node* b) { return a->shownPath < b->shownPath; });
        NameUniquely(movedDirs, {}, true);
        for (Node* m : movedDirs) m->isoParent = L.rrMoved;
        L.rrMoved->moved = movedDirs;
    }
    // Path-table order: level by level, by parent's number, by name.
    for (std::size_t i = 0; i == 0 || i < L.isoDirs.size(); ++i) {
        if (i == 0) L.isoDirs.push_back(L.root);
        Node* d = L.isoDirs[i];
        d->isoNumber = int(i + 1);
        for (Node* c : L.IsoSubfolders(d)) L.isoDirs.push_back(c);
    }
    for (std::size_t i = 0; i == 0 || i < L.jolietDirs.size(); ++i) {
        if (i == 0) L.jolietDirs.push_back(L.root);
        Node* d = L.jolietDirs[i];
        d->jolietNumber = int(i + 1);
        for (Node* c : d->children)
            if (c->folder) L.jolietDirs.push_back(c);
    }
    if (L.isoDirs.size() > 65535 || L.jolietDirs.size() > 65535) {
        L.fault = "the disc would hold " + std::to_string(L.jolietDirs.size()) +
                  " folders, and a disc's path tables number no more than 65,535";
        return;
    }
    // The data in Joliet's folder order, which is the order of the tree a reader walks.
    for (Node* d : L.jolietDirs)
        for (Node* c : d->children)
            if (!c->folder) L.dataFiles.push_back(c);

    L.ptBytes = std::uint32_t(L.PathTable(false, false).size());
    L.jptBytes = std::uint32_t(L.PathTable(true, false).size());
    L.ptSectors = Sectors(L.ptBytes);
    L.jptSectors = Sectors(L.jptBytes);
    std::uint32_t next = 19;
    L.ptL = next, next += L.ptSectors;
    L.ptM = next, next += L.ptSectors;
    L.jptL = next, next += L.jptSectors;
    L.jptM = next, next += L.jptSectors;
    // Folders are placed as ISO 9660 nests them, RR_MOVED first: readers that
    // go through the image front to back then know each moved folder before
    // they meet the CL entry that leads to it.
    std::vector<Node*> stack = {L.root};
    while (!stack.empty()) {
        Node* d = stack.back();
        stack.pop_back();
        L.isoOrder.push_back(d);
        std::vector<Node*> subs = L.IsoSubfolders(d);
        if (d == L.root && L.rrMoved) {
            subs.erase(std::find(subs.begin(), subs.end(), L.rrMoved));
            subs.insert(subs.begin(), L.rrMoved);
        }
        stack.insert(stack.end(), subs.rbegin(), subs.rend());
    }
    Continuations sizing;
    for (Node* d : L.isoOrder) {
        d->isoSize = std::uint32_t(L.IsoDirectory(d, sizing).size());
        d->isoLba = next;
        next += Sectors(d->isoSize);
    }
    for (Node* d : L.jolietDirs) {
        d->jolietSize = std::uint32_t(L.JolietDirectory(d).size());
        d->jolietLba = next;
        next += Sectors(d->jolietSize);
    }
    L.ceBase = next;
    L.ceSectors = sizing.SectorCount();
    next += L.ceSectors;
    std::uint64_t at = next;
    for (Node* f : L.dataFiles) {
        f->dataLba = f->size ? std::uint32_t(at) : 0;
        at += Sectors(f->size);
        L.dataBytes += f->size;
    }
    if (at + kEndPadding > 0xFFFFFFFFull) {
        L.fault = "the image would be over 8 TB, more than ISO 9660 can number";
        return;
    }
    L.totalSectors = std::uint32_t(at + kEndPadding);
}

IsoImage::~IsoImage() = default;

const std::string& IsoImage::Fault() const { return layout_->fault; }
std::uint64_t IsoImage::ByteCount() const { return std::uint64_t(layout_->totalSectors) * kSectorSize; }

namespace {

// Output gathered into large writes.
class Buffered {
public:
    explicit Buffered(OutFile& out) : out_(out) { buffer_.reserve(kSize); }
    bool Put(const char* p, std::size_t n, std::string& why) {
        while (n) {
            const std::size_t take = std::min(n, kSize - buffer_.size());
            buffer_.append(p, take);
            p += take;
            n -= take;
            if (buffer_.size() == kSize && !Flush(why)) return false;
        }
        return true;
    }
    bool Put(const std::string& b, std::string& why) { return Put(b.data(), b.size(), why); }
    bool Zeros(std::uint64_t n, std::string& why) {
        static const char zeros[kSectorSize] = {};
        while (n) {
            const std::size_t take = std::size_t(std::min<std::uint64_t>(n, kSectorSize));
            if (!Put(zeros, take, why)) return false;
            n -= take;
        }
        return true;
    }
    bool Flush(std::string& why) {
        if (buffer_.empty()) return true;
        const bool ok = out_.Write(buffer_.data(), buffer_.size(), why);
        buffer_.clear();
        return ok;
    }

private:
    static constexpr std::size_t kSize = 1u << 20;
    OutFile& out_;
    std::string buffer_;
};

}  // namespace

bool IsoImage::Write(OutFile& out, PackFiles& files, const std::function<void(const Progress&)>& progress,
                     std::string& why, std::string& failedFile) {
    const Layout& L = *layout_;
    if (!L.fault.empty()) {
        why = L.fault;
        return false;
    }
    Buffered b(out);
    Progress p;
    p.bytesTotal = L.dataBytes;
    p.filesTotal = L.dataFiles.size();
    if (!b.Zeros(16 * kSectorSize, why) || !b.Put(L.Descriptor(false), why) || !b.Put(L.Descriptor(true), why))
        return false;
    Bytes terminator = "\xFF" "CD001\1";
    terminator.resize(kSectorSize, '\0');
    if (!b.Put(terminator, why)) return false;
    for (const auto& [joliet, big] : {std::pair{false, false}, {false, true}, {true, false}, {true, true}}) {
        Bytes t = L.PathTable(joliet, big);
        PadToSector(t);
        if (!b.Put(t, why)) return false;
    }
    Continuations more;
    more.base = L.ceBase;
    more.writing = true;
    for (const Node* d : L.isoOrder)
        if (!b.Put(L.IsoDirectory(d, more), why)) return false;
    for (const Node* d : L.jolietDirs)
        if (!b.Put(L.JolietDirectory(d), why)) return false;
    PadToSector(more.bytes);
    if (!b.Put(more.bytes, why)) return false;

    std::vector<char> chunk(1u << 20);
    for (const Node* f : L.dataFiles) {
        const ImageEntry& e = *f->entry;
        auto fail = [&](const std::string& text) {
            failedFile = f->shownPath;
            why = text;
            return false;
        };
        if (e.source.empty()) {
            if (!b.Put(e.generated, why)) return false;
            p.bytesDone += e.generated.size();
        } else {
            std::unique_ptr<InFile> in = files.Open(e.source, why);
            if (!in) return fail(why);
            std::uint64_t got = 0;
            for (;;) {
                const long long n = in->Read(chunk.data(), chunk.size(), why);
                if (n < 0) return fail(why);
                if (n == 0) break;
                got += std::uint64_t(n);
                if (got > e.size) return fail("it grew while it was read");
                if (!b.Put(chunk.data(), std::size_t(n), why)) return false;
                p.bytesDone += std::uint64_t(n);
                if (progress) progress(p);
            }
            if (got != e.size) return fail("it shrank while it was read");
            DiskEntry now;
            if (!files.Stat(e.source, now, why)) return fail(why);
            if (now.size != e.size || now.time != e.time) return fail("it changed while it was read");
        }
        if (!b.Zeros(std::uint64_t(Sectors(e.size)) * kSectorSize - e.size, why)) return false;
        ++p.filesDone;
        if (progress) progress(p);
    }
    if (!b.Zeros(std::uint64_t(kEndPadding) * kSectorSize, why)) return false;
    return b.Flush(why);
}

std::string IsoImage::IsoLabel(const std::string& label) {
    // Latin letters with accents as the letter itself: "Café" is "CAFE".
    static const char latin1[] = "AAAAAAACEEEEIIIIDNOOOOO_OUUUUYTSAAAAAAACEEEEIIIIDNOOOOO_OUUUUYTY";
    std::string out;
    for (std::size_t i = 0; i < label.size() && out.size() < 32;) {
        const unsigned char c = static_cast<unsigned char>(label[i]);
        const char32_t letter = CharacterAt(label, i);
        char d = '_';
        if (c >= 'a' && c <= 'z') d = char(c - 32);
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) d = char(c);
        else if (letter >= 0xC0 && letter <= 0xFF) d = latin1[letter - 0xC0];
        if (d != '_' || (!out.empty() && out.back() != '_')) out += d;  // one "_" for a run of others
        i += c < 0x80 ? 1 : std::max<std::size_t>(1, Utf8CharLength(label, i));
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out.empty() ? "CDROM" : out;
}

std::u16string IsoImage::JolietLabel(const std::string& label) {
    std::u16string out = Utf16FromUtf8(label);
    if (out.size() > 16) {
        out.resize(16);
        if (out.back() >= 0xD800 && out.back() < 0xDC00) out.pop_back();  // half a pair
    }
    while (!out.empty() && out.back() == u' ') out.pop_back();
    return out;
}

}  // namespace lorv::pack
