/*
 * Serialises one Detour tile with its key, counts and bounds into a flat byte string, and rebuilds
 * a NavMesh with its query from such bytes. The layout is magic, format, key size, key, two
 * polygon counts, two bounds, data size, tile data, checksum. Write and Read must agree on that
 * order and on the field types, since nothing in the file describes them. Read goes from the
 * checksum to the format, the key and the layout, and hands the bytes to Detour after all of these
 * pass.
 */
#include "engine/nav/NavMeshFile.h"

#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include <unistd.h>

namespace engine {

namespace {

constexpr char kMagic[8] = {'P', 'R', 'K', 'N', 'A', 'V', 'M', '\n'};
constexpr int kQueryNodes = 4096;  // as a fresh build's query

// 64-bit FNV-1a; the multiplication wraps by design. The cast to uint8_t stops a byte of 0x80 or
// more from being sign-extended into the upper bits where char is signed.
uint64_t Fnv1a(const char* data, size_t size) {
    uint64_t h = 14695981039346656037ull;
    for (size_t i = 0; i < size; ++i) {
        h ^= uint8_t(data[i]);
        h *= 1099511628211ull;
    }
    return h;
}

// Copies the value's raw memory in the machine's own byte order, so T must be trivially copyable.
// The argument's type sets the field width, which is why callers cast to fixed-size integers.
template <class T>
void Put(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Reads fixed-size fields from the file's bytes; `ok` turns false past the end.
struct Reader {
    // Held by reference: the string must outlive the reader and the pointers Take returns. `at`
    // stays at or below the string's size, and a failure leaves it unmoved with `ok` false for
    // good, so callers can read several fields and test once.
    const std::string& bytes;
    size_t at = 0;
    bool ok = true;
    template <class T>
    T Get() {
        T value{};
        if (at + sizeof value > bytes.size()) {
            ok = false;
            return value;
        }
        std::memcpy(&value, bytes.data() + at, sizeof value);
        at += sizeof value;
        return value;
    }
    const char* Take(uint64_t n) {
        // Compares with what is left instead of adding to `at`, because a huge size read from the
        // file could make the sum wrap.
        if (n > bytes.size() - at) {
            ok = false;
            return nullptr;
        }
        const char* p = bytes.data() + at;
        at += size_t(n);
        return p;
    }
};

}  // namespace

// Sixteen zero-padded hex digits: a hash of 255 gives "00000000000000ff.navmesh", 24 characters
// and the terminator in the 32-byte buffer.
std::filesystem::path NavMeshFile::PathFor(const std::filesystem::path& folder, uint64_t keyHash) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(keyHash));
    return folder / name;
}

Status NavMeshFile::Write(const std::filesystem::path& file, const std::string& key, const NavMesh& mesh) {
    const dtNavMesh* nav = mesh.detourMesh();
    // Tile 0 is the one tile stored, matching the single-tile init in Read.
    const dtMeshTile* tile = nav ? nav->getTile(0) : nullptr;
    if (!tile || !tile->data || tile->dataSize <= 0) return Status::Fail("no mesh data to write");
    std::string out;
    out.append(kMagic, sizeof kMagic);
    Put(out, kFormat);
    Put(out, uint64_t(key.size()));
    out.append(key);
    Put(out, int32_t(mesh.polyCount_));
    Put(out, int32_t(mesh.walkablePolyCount_));
    Put(out, mesh.boundsMin_);
    Put(out, mesh.boundsMax_);
    Put(out, uint64_t(tile->dataSize));
    out.append(reinterpret_cast<const char*>(tile->data), size_t(tile->dataSize));
    // The hash is computed before Put appends it, so it covers everything ahead of itself.
    Put(out, Fnv1a(out.data(), out.size()));

    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return Status::Fail("cannot make " + file.parent_path().string() + ": " + ec.message());
    // The temporary file sits beside the target so that the rename stays within one folder, and
    // the process id keeps two processes writing the same mesh apart.
    const std::filesystem::path temp = file.string() + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        f.write(out.data(), std::streamsize(out.size()));
        // Closing flushes the buffer, so the test below also catches a write error that shows up
        // only then.
        f.close();
        if (!f) {
            std::filesystem::remove(temp, ec);
            return Status::Fail("cannot write " + temp.string());
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return Status::Fail("cannot rename " + temp.string() + " to " + file.string());
    }
    return Status::Ok();
}

Result<std::shared_ptr<const NavMesh>> NavMeshFile::Read(const std::filesystem::path& file,
                                                         const std::string& key,
                                                         const NavBuildSettings& settings) {
    std::ifstream f(file, std::ios::binary);
    if (!f) return Status::Fail("no cached mesh");
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const std::string where = file.string() + ": ";
    if (bytes.size() < sizeof kMagic + sizeof(uint64_t) ||
        std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return Status::Fail(where + "not a navigation mesh file");
    // Everything before the trailing checksum. With a 100-byte key and 1000 bytes of tile data the
    // file has 1168 bytes and body is 1160.
    const size_t body = bytes.size() - sizeof(uint64_t);
    uint64_t stored = 0;
    std::memcpy(&stored, bytes.data() + body, sizeof stored);
    if (stored != Fnv1a(bytes.data(), body)) return Status::Fail(where + "damaged (checksum)");

    Reader r{bytes, sizeof kMagic};
    if (r.Get<uint32_t>() != kFormat) return Status::Fail(where + "an older format");
    const uint64_t keySize = r.Get<uint64_t>();
    const char* storedKey = r.Take(keySize);
    // The length is compared before the bytes, so memcmp stays inside both keys. This also tells
    // apart two inputs whose hashes, and so file names, are equal.
    if (!r.ok || keySize != key.size() || std::memcmp(storedKey, key.data(), key.size()) != 0)
        return Status::Fail(where + "made from other content");
    const int32_t polys = r.Get<int32_t>();
    const int32_t walkable = r.Get<int32_t>();
    const glm::vec3 lo = r.Get<glm::vec3>();
    const glm::vec3 hi = r.Get<glm::vec3>();
    const uint64_t dataSize = r.Get<uint64_t>();
    const char* data = r.Take(dataSize);
    // The tile data must end exactly where the checksum starts. The INT32_MAX limit is there
    // because Detour takes the size as an int.
    if (!r.ok || r.at != body || dataSize == 0 || dataSize > uint64_t(INT32_MAX) || polys < 0 ||
        walkable < 0 || walkable > polys)
        return Status::Fail(where + "damaged (layout)");

    std::shared_ptr<NavMesh> mesh(new NavMesh());
    mesh->settings_ = settings;
    mesh->navMesh_ = dtAllocNavMesh();
    // Detour needs its own copy, as `bytes` ends with this function. It comes from dtAlloc because
    // DT_TILE_FREE_DATA makes the mesh release it with dtFree.
    auto* tileData = static_cast<unsigned char*>(dtAlloc(int(dataSize), DT_ALLOC_PERM));
    if (!mesh->navMesh_ || !tileData) {
        dtFree(tileData);
        return Status::Fail(where + "out of memory");
    }
    std::memcpy(tileData, data, size_t(dataSize));
    if (dtStatusFailed(mesh->navMesh_->init(tileData, int(dataSize), DT_TILE_FREE_DATA))) {
        dtFree(tileData);  // init did not take ownership
        return Status::Fail(where + "Detour refused its mesh data");
    }
    mesh->query_ = dtAllocNavMeshQuery();
    if (!mesh->query_ || dtStatusFailed(mesh->query_->init(mesh->navMesh_, kQueryNodes)))
        return Status::Fail(where + "Detour could not make a mesh query");
    mesh->polyCount_ = polys;
    mesh->walkablePolyCount_ = walkable;
    mesh->boundsMin_ = lo;
    mesh->boundsMax_ = hi;
    mesh->contentHash_ = NavMeshBuilder::HashKey(key);
    return std::shared_ptr<const NavMesh>(std::move(mesh));
}

}  // namespace engine
