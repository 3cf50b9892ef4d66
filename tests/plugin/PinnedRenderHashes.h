/*
 * Holds the expected hashes for the in-process renders in PinnedRenderTests.cpp, one row per
 * situation name. The test renders a situation, hashes its samples and its saved state, then finds
 * the row whose name is equal to the situation's name and compares both numbers.
 * EveryPinNamesOneSituation checks each row against the built situations, so a row with no
 * situation or a repeated name fails instead of lying unused. Rows are kept in name order only for
 * reading, because lookup scans the whole table.
 */
#pragma once

#include <cstdint>

// The exact output of the pinned renders (tests/plugin/PinnedRenderTests.cpp):
// 64-bit FNV-1a of the output samples in the precision they were rendered in,
// left channel then right, and of the state blob the instance saves after the
// render. One line per situation. A failing test prints the line as rendered
// now; replace a line only for a change that is meant to change the sound.
struct PinnedRenderHash
{
    // Must equal the situation's name character for character, including preset names with spaces
    // turned into underscores, such as preset_Deep_Cavern. A situation with no row fails and
    // prints a ready line to add here.
    const char* situation;
    // Computed by reference::hashOf over the rendered samples. Two rows with the same value
    // rendered the same output, as bypass_toggle and host_bypass_toggle do here.
    std::uint64_t render;
    // FNV-1a over the bytes getStateInformation writes after releaseResources. Rows that differ
    // only in precision or block sizes share it, as nebula_defaults and nebula_defaults_double do.
    std::uint64_t state;
};

// inline constexpr lets several test files include this header while sharing one definition of the
// table.
inline constexpr PinnedRenderHash pinnedRenderHashes[] = {
    {"aurora_defaults", 0x64ee637c16607a25ull, 0x1aedceabf466969cull},
    {"aurora_every_stage", 0xedfc4ed37487aa37ull, 0xabf75c1de77a921full},
    {"automation_steps", 0x97e7419a15a44a8aull, 0xfd67403de9c25371ull},
    {"blocks_changing", 0x2eff835a0e2dcadfull, 0x255e89415fcb572aull},
    {"blocks_changing_double", 0xf30b3d1cde9b1bc1ull, 0x255e89415fcb572aull},
    {"blocks_of_1000_at_44k1", 0xa22cdfbaabaa3a50ull, 0xabf75c1de77a921full},
    {"blocks_of_333_at_96k", 0x713736af000533efull, 0x7deba6e7ba12b554ull},
    {"blocks_of_7", 0xb7458a0811e2fca1ull, 0x7deba6e7ba12b554ull},
    {"bypass_and_host_bypass_overlapping", 0x34979a51fc9ade70ull, 0x255e89415fcb572aull},
    {"bypass_toggle", 0x43dfb796b42f68e8ull, 0x59c9d4d15d426535ull},
    {"bypass_toggle_double", 0xaada43ad5ce77a8cull, 0x59c9d4d15d426535ull},
    {"clouds_full_void", 0x96e61010fdfd305cull, 0x906d88a7edc60f34ull},
    {"clouds_texture", 0xe69278cd78256c5cull, 0x29948162ad57c3d5ull},
    {"clouds_texture_double_changing_blocks", 0xfc2dff6fea5d2b98ull, 0x29948162ad57c3d5ull},
    {"crush_heavy", 0xfb58296c60536ca1ull, 0x91d5bcc462900abfull},
    {"deep_space_defaults", 0x565b38fa005dd264ull, 0xd35fa01f6154b192ull},
    {"deep_space_every_stage", 0x7be12e2d3125a695ull, 0x59c9d4d15d426535ull},
    {"deep_space_every_stage_double", 0x02cee7a7f6a62545ull, 0x59c9d4d15d426535ull},
    {"filters_narrow", 0xa582cba6cd2e1c9bull, 0x08fb28d54048ac41ull},
    {"host_bypass_toggle", 0x43dfb796b42f68e8ull, 0x59c9d4d15d426535ull},
    {"impulse_long_decay", 0xda2f3caf39c50584ull, 0xeb9341ce22464787ull},
    {"mode_switches", 0xfb9b188b01df210cull, 0xabf75c1de77a921full},
    {"nebula_defaults", 0x77cd68932d1ca1cdull, 0x23e1050c9cca6af9ull},
    {"nebula_defaults_double", 0x44d9932b4d2dbe14ull, 0x23e1050c9cca6af9ull},
    {"nebula_every_stage", 0x28906f4349f18653ull, 0x255e89415fcb572aull},
    {"noise_self_oscillating", 0x31db0fc8458700bbull, 0xb3e974f197e69b08ull},
    {"predelay_synced", 0xaeed84b6cabeea5bull, 0x5e210610579a1849ull},
    {"preset_Abyss", 0x1faa4656c1362063ull, 0xd98c35e02341b5ebull},
    {"preset_Arctic_Storms", 0x51f543d3497c13d7ull, 0xad08a7037cc96934ull},
    {"preset_Broken_Radio_double_blocks_of_7", 0x414c151ef8db1c62ull, 0x775a06223f5a19b1ull},
    {"preset_Deep_Cavern", 0x65bc3e2b563e512cull, 0x2ee7da62a9ee27c0ull},
    {"preset_Ducked_Room", 0xa48cfe28a5fdcadfull, 0xc4bd871239f1b2e4ull},
    {"preset_Icy_Aurora_sidechain_signal_with_clouds", 0x2f10b3939375c88full, 0x457231d56fcd157aull},
    {"preset_Rain_Storm", 0xb6d980d0ed2fd49cull, 0xf540881f5323d21dull},
    {"preset_like_room", 0xa48cfe28a5fdcadfull, 0x0a6862c680ededd8ull},
    {"pulse_saw_filter", 0xf7f115af480a46faull, 0x3cdea33c7621fab2ull},
    {"pulse_synced_square", 0x7515923df7efc64full, 0x125546b7ab4827e9ull},
    {"reactivation", 0xbb3a96b49d362466ull, 0x59e6724a8048a108ull},
    {"reactivation_while_bypassed", 0xa221597f67227922ull, 0xabf75c1de77a921full},
    {"sidechain_absent_duck_keyed_by_sidechain", 0x90ee0dfe6df94229ull, 0x16613dd2ed407596ull},
    {"sidechain_signal_duck_keyed_by_input", 0x90ee0dfe6df94229ull, 0xd598299418aaf673ull},
    {"sidechain_signal_duck_keyed_by_sidechain", 0xb48ec1ee3c175050ull, 0x16613dd2ed407596ull},
    {"sidechain_signal_duck_keyed_by_sidechain_double", 0xd9fbd3fddee5ecbbull, 0x16613dd2ed407596ull},
    {"sidechain_silent_duck_keyed_by_sidechain", 0x565b38fa005dd264ull, 0x16613dd2ed407596ull},
    {"single_sample_blocks", 0xb03eeacfcf68ac35ull, 0x59c9d4d15d426535ull},
    {"void_defaults", 0xdacbb6c1808af779ull, 0x6185a8e39574e273ull},
    {"void_every_stage", 0xb0089d99d37fb8e7ull, 0x7deba6e7ba12b554ull},
};
