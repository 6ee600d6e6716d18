/*
 * Checks how materials are loaded from scene files, shared between renderers and copied. The
 * fixture writes material and scene files into a temporary content folder, and the worlds it makes
 * read from there, so the paths in those scenes are relative to that folder. Renderers that name
 * the same file or the same inline material must end up holding one Material object, which is why
 * a change made through one is seen through the other. The last two tests build materials in code
 * and check where sharing ends: at a property copy and at a renderer's own material.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/ShapeRenderer.h"

namespace engine {
namespace {

// Gives each test a fresh content folder with one good material in it. Tests add their own files
// with Write and then load them through a world from MakeWorld.
class MaterialFiles : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderComponents();
        // The process id keeps test processes that run at the same time out of each other's files.
        // Tests within one process reuse the same folder name in turn, so they rely on TearDown to
        // empty it.
        dir = std::filesystem::temp_directory_path() / ("prank-material-" + std::to_string(::getpid()));
        // An ofstream does not create missing folders, so both must exist before the first Write.
        std::filesystem::create_directories(dir / "materials");
        std::filesystem::create_directories(dir / "scenes");
        // The main texture has a key of its own, while other slots sit by name under "textures".
        // "generated" is an accepted note that does not affect the material, but it has to be a
        // string, as the BadNote case below checks.
        Write("materials/Cat.mat.json",
              R"({"generated": "by a tool", "color": "#ff8000", "mainTexture": "textures/cat_0.png",
                  "textures": {"_EmissionMap": "textures/cat_0_glow.png"}})");
    }
    // Also takes the files a test wrote itself. GoogleTest calls this even when an ASSERT ended
    // the test body early.
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Replaces a file of the same name. The stream is a temporary, destroyed at the end of its
    // statement, so the text is flushed and the file closed before the path is returned for
    // loading.
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return dir / name;
    }
    std::unique_ptr<World> MakeWorld() {
        WorldOptions o;
        o.contentDir = dir;
        return std::make_unique<World>(std::move(o));
    }
    std::filesystem::path dir;
};

TEST_F(MaterialFiles, OneFileIsOneSharedMaterialAndAChangeShowsOnEveryUser) {
    auto world = MakeWorld();
    auto scene = Write("scenes/Two.json", R"({"objects": [
      {"name": "Cat", "components": [{"type": "ShapeRenderer", "fields": {"shape": "Capsule", "material": "materials/Cat.mat.json"}}]},
      {"name": "Preview", "components": [{"type": "ShapeRenderer", "fields": {"shape": "Sphere", "material": "materials/Cat"}}]}
    ]})");
    LoadStatus status = world->LoadSceneFile(scene);
    // Fatal on purpose: the lines below dereference what Find and GetComponent return, which needs
    // a loaded scene.
    ASSERT_TRUE(status.ok) << status.message;
    auto* cat = world->Find("Cat")->GetComponent<ShapeRenderer>();
    auto* preview = world->Find("Preview")->GetComponent<ShapeRenderer>();
    // Checked before the comparison, because two null pointers would also be equal.
    ASSERT_TRUE(cat->sharedMaterial());
    // The second renderer wrote "materials/Cat" without the ".mat.json" ending, and must still
    // reach the same object. This compares pointers, not contents.
    EXPECT_EQ(cat->sharedMaterial(), preview->sharedMaterial());
    EXPECT_EQ(cat->shape, ShapeKind::Capsule);
    // Each pair of hex digits is divided by 255: ff gives 1, 80 is 128 and gives 128/255, 00 gives
    // 0. With no fourth pair, alpha is 1.
    EXPECT_EQ(cat->sharedMaterial()->color, Color(1, 128.0f / 255.0f, 0, 1));
    EXPECT_EQ(cat->sharedMaterial()->mainTexture()->path(), "textures/cat_0.png");

    // The skin change: main texture and emission map of the shared material.
    std::shared_ptr<Texture> skin = LoadTexture(*world, "textures/cat_3.png").value;
    // The change goes in through the cat's renderer only and is read back through the preview's.
    cat->sharedMaterial()->SetMainTexture(skin);
    cat->sharedMaterial()->SetTexture("_EmissionMap", skin);
    EXPECT_EQ(preview->sharedMaterial()->mainTexture(), skin);
    EXPECT_EQ(preview->sharedMaterial()->GetTexture("_EmissionMap"), skin);
    EXPECT_EQ(LoadTexture(*world, "textures/cat_3.png").value, skin) << "textures are shared by path too";

    // The same material is still the one in use after the scene loads again.
    world->Step(1.0f / 60);
    // The file on disk still names cat_0.png, so finding the new skin afterwards shows that the
    // load reused the living material instead of building it again from the file. The renderer is
    // looked up afresh rather than through the pointer taken before the reload.
    ASSERT_TRUE(world->LoadSceneFile(scene).ok);
    EXPECT_EQ(world->Find("Cat")->GetComponent<ShapeRenderer>()->sharedMaterial()->mainTexture(), skin);
}

// A defines "Wall" inline and B refers to it with a plain string, the same form that elsewhere
// holds a file path. C and D give no name, so nothing else can refer to their materials.
TEST_F(MaterialFiles, InlineMaterialsAreSharedByName) {
    auto world = MakeWorld();
    auto scene = Write("scenes/Inline.json", R"({"objects": [
      {"name": "A", "components": [{"type": "ShapeRenderer", "fields": {"material": {"name": "Wall", "color": [0.5, 0.5, 0.5, 1]}}}]},
      {"name": "B", "components": [{"type": "ShapeRenderer", "fields": {"material": "Wall"}}]},
      {"name": "C", "components": [{"type": "ShapeRenderer", "fields": {"material": {"color": "#00ff00"}}}]},
      {"name": "D", "components": [{"type": "ShapeRenderer", "fields": {"material": {"color": [1, 0, 0]}}}]}
    ]})");
    LoadStatus status = world->LoadSceneFile(scene);
    ASSERT_TRUE(status.ok) << status.message;
    auto a = world->Find("A")->GetComponent<ShapeRenderer>()->sharedMaterial();
    auto b = world->Find("B")->GetComponent<ShapeRenderer>()->sharedMaterial();
    auto c = world->Find("C")->GetComponent<ShapeRenderer>()->sharedMaterial();
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->color, Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(c->color, Color(0, 1, 0, 1));
    EXPECT_NE(a, c);
    // An array of three numbers leaves alpha at 1, as a six-digit hex colour does.
    EXPECT_EQ(world->Find("D")->GetComponent<ShapeRenderer>()->sharedMaterial()->color, Color(1, 0, 0, 1));
}

TEST_F(MaterialFiles, BadMaterialsFailTheLoadNamingTheFileAndTheProblem) {
    LogCapture log;
    Write("materials/Broken.mat.json", R"({"color": "#ff00)");
    Write("materials/Typo.mat.json", R"({"colour": "#ff0000"})");
    Write("materials/BadTex.mat.json", R"({"textures": {"_EmissionMap": 3}})");
    Write("materials/BadNote.mat.json", R"({"generated": 1, "color": "#ff0000"})");
    // The two oversized numbers fail at different stages. 1e400 is beyond even a double, so the
    // JSON parser refuses it. 1e300 fits a double and gets through the parser, but a float ends
    // near 3.4e38, so the colour conversion has to reject it.
    Write("materials/Huge.mat.json", R"({"color": [1e400, 0, 0]})");
    Write("materials/Wide.mat.json", R"({"color": [1e300, 0, 0]})");
    // The value is raw JSON placed in the scene as it stands, so a path carries its own quotes
    // while 7 or an object does not. The message is a part of the expected error, not the whole
    // text.
    struct Case {
        const char* value;
        const char* message;
    };
    const Case cases[] = {
        {R"("materials/Missing.mat.json")", "Missing.mat.json: cannot open file"},
        {R"("materials/Broken.mat.json")", "Broken.mat.json: syntax error"},
        {R"("materials/Typo.mat.json")", "unknown material key \"colour\""},
        {R"("materials/BadTex.mat.json")", "\"textures._EmissionMap\" must be a texture path"},
        {R"("materials/BadNote.mat.json")", "BadNote.mat.json: \"generated\" must be a string"},
        {R"("../secret.mat.json")", "leaves the content folder"},
        {R"("/etc/passwd")", "must be relative to the content folder"},
        {R"({"mainTexture": "../../x.png"})", "leaves the content folder"},
        {R"(7)", "a material path or an inline material"},
        {R"("materials/Huge.mat.json")", "Huge.mat.json: [json.exception.out_of_range.406] number overflow"},
        {R"("materials/Wide.mat.json")", "a 32-bit float can hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // A new world for each case, so nothing loaded or failed in one case can influence the
        // next.
        auto world = MakeWorld();
        // Overwrites the previous case's scene. The closing text after the value ends, in order,
        // the fields, the component, the component list, the object, the object list and the file.
        auto scene = Write("scenes/Bad.json", std::string(R"({"objects": [{"name": "Cup", "components": [
          {"type": "ShapeRenderer", "fields": {"material": )") +
                                                  c.value + "}}]}]}");
        LoadStatus status = world->LoadSceneFile(scene);
        EXPECT_FALSE(status.ok);
        EXPECT_NE(status.message.find(c.message), std::string::npos) << status.message;
        EXPECT_NE(status.message.find("Cup"), std::string::npos) << "names the object: " << status.message;
    }
}

// Each side has a slot the other lacks, "_Detail" in the target and "_EmissionMap" in the source,
// so the test can tell replacing the slots from merging them.
TEST(Material, CopyPropertiesTakesColourAndEverySlotButKeepsTheName) {
    World world;
    Material target("CatMat");
    target.color = Color(1, 0, 0, 1);
    target.SetMainTexture(LoadTexture(world, "textures/old.png").value);
    target.SetTexture("_Detail", LoadTexture(world, "textures/detail.png").value);
    Material skin("Skin3");
    skin.color = Color(0, 0, 1, 0.5f);
    skin.SetMainTexture(LoadTexture(world, "textures/skin3.png").value);
    skin.SetTexture("_EmissionMap", LoadTexture(world, "textures/skin3_glow.png").value);

    target.CopyPropertiesFromMaterial(skin);
    EXPECT_EQ(target.name, "CatMat");
    EXPECT_EQ(target.color, skin.color);
    EXPECT_EQ(target.mainTexture(), skin.mainTexture());
    EXPECT_EQ(target.GetTexture("_EmissionMap"), skin.GetTexture("_EmissionMap"));
    EXPECT_FALSE(target.HasTexture("_Detail")) << "a slot the source lacks is emptied";
    skin.color = Color(1);
    EXPECT_EQ(target.color, Color(0, 0, 1, 0.5f)) << "a copy, not a link";
    // Copying a material onto itself must keep its textures; a copy that emptied the target's
    // slots before reading the source would lose them here.
    target.CopyPropertiesFromMaterial(target);
    EXPECT_EQ(target.mainTexture(), skin.mainTexture());
}

// The first call to material() gives the renderer a private copy and puts it in place of the
// shared one, so sharedMaterial() on that renderer then returns the copy. Later calls return the
// same object, and B keeps the original.
TEST(Material, RendererOwnMaterialIsACopyThatLeavesTheSharedOneAlone) {
    World world;
    auto shared = std::make_shared<Material>("Shared");
    ShapeRenderer* a = world.CreateObject("A")->AddComponent<ShapeRenderer>();
    ShapeRenderer* b = world.CreateObject("B")->AddComponent<ShapeRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    a->material().color = Color(1, 0, 0, 1);
    EXPECT_EQ(shared->color, Color(1));
    EXPECT_EQ(b->DrawColor(), Color(1));
    EXPECT_EQ(a->DrawColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(&a->material(), a->sharedMaterial().get()) << "made once";
}

}  // namespace
}  // namespace engine
