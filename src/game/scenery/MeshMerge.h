#pragma once
// The merge shared by meshCombine and meshCombineUvodni: every mesh drawn on a holder and its
// active descendants becomes one mesh on the holder, in world coordinates, and the sources go.

namespace rc {

class GameObject;
class MeshRenderer;

/// Merges the meshes of `holder` and its active descendants (hierarchy order) into a new mesh on
/// the holder's own MeshRenderer (added, with the first source's materials, when it has none;
/// switched on),
/// deactivating each source's object; then activates the holder again and destroys its children
/// at the end of the frame. Returns the holder's renderer.
MeshRenderer& mergeMeshesInto(GameObject& holder);

/// Takes the holder's own renderer's mesh away and switches the renderer off until the next merge:
/// what an earlier merge left is not drawn, and a later merge does not take it in again.
void clearMergedMesh(GameObject& holder);

}  // namespace rc
