// Keeps the game library linkable while its folders fill in.
namespace game {
void GameModuleAnchor() {}
}  // namespace game
