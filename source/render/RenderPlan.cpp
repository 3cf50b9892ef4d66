/*
 * Maps the parsed inputs to input/output pairs and records the inputs that cannot be used, without
 * changing the file system. planRender resolves each argument against the working directory. It
 * expands folders through audioFilesIn and places each output either at OUT or under it, repeating
 * the layout of any sub-folders. It then runs a chain of checks ending in checkOutputs, which
 * compares the outputs with each other and with the inputs by device and inode.
 * createOutputFolders is the separate step that makes the folders, once the plan has no usage
 * error.
 */
#include "render/RenderPlan.h"

#include "render/Quoted.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace
{
fs::path pathOf (const juce::File& file)
{
    return fs::path (file.getFullPathName().toStdString());
}

juce::String textOf (const fs::path& path)
{
    // Converts through UTF-8 text in both directions, matching pathOf.
    return juce::String::fromUTF8 (path.string().c_str());
}

juce::File fileOf (const fs::path& path)
{
    return juce::File (textOf (path));
}

// Hidden names never count. The extension gets its dot back and is compared case-insensitively, so
// "Take.WAV" matches ".wav".
bool isAudioFileName (const fs::path& path, const juce::StringArray& extensions)
{
    const auto name = textOf (path.filename());
    return !name.startsWithChar ('.') &&
           extensions.contains ("." + name.fromLastOccurrenceOf (".", false, false), true);
}

// One input file goes to OUT itself when OUT names a WAV file, else into the
// folder OUT.
bool namesAWavFile (const juce::String& output)
{
    // The length test refuses ".wav" on its own, and a trailing "/" marks a folder, so "mix.wav/"
    // names a folder.
    return !output.endsWithChar ('/') && output.endsWithIgnoreCase (".wav") && output.length() > 4;
}

// A file found in a folder input, with its place relative to that folder.
struct FoundFile
{
    fs::path file;
    // The file's parent folder relative to the walked folder; this is "." for a file directly
    // inside it.
    fs::path relativeFolder;
};

// The audio files in a folder, in natural name order; with `recursive` also
// those in sub-folders. Hidden files and folders are left out, and links to
// folders are not followed, so a link back up cannot make the walk endless.
std::vector<FoundFile> audioFilesIn (const fs::path& folder, bool recursive,
                                     const juce::StringArray& extensions, std::vector<SkippedInput>& skipped)
{
    std::vector<FoundFile> found;
    std::error_code error;
    // Unreadable sub-folders are passed over instead of ending the walk.
    const auto options = fs::directory_options::skip_permission_denied;
    const auto consider = [&] (const fs::directory_entry& entry)
    {
        // Uses its own error code, so an entry whose type cannot be read is simply not counted.
        std::error_code statusError;
        if (entry.is_regular_file (statusError) && isAudioFileName (entry.path(), extensions))
            found.push_back ({entry.path(), entry.path().parent_path().lexically_relative (folder)});
    };
    if (recursive)
    {
        fs::recursive_directory_iterator it (folder, options, error), end;
        // The walk stops at the first iteration error. The files found up to then are kept, and
        // the folder is reported as read only in part.
        for (; !error && it != end; it.increment (error))
        {
            // A name starting with "." is hidden. Turning off recursion here keeps the walk out of
            // hidden folders; for hidden files it has no effect.
            if (it->path().filename().string().rfind ('.', 0) == 0)
            {
                it.disable_recursion_pending();
                continue;
            }
            consider (*it);
        }
    }
    else
    {
        fs::directory_iterator it (folder, options, error), end;
        for (; !error && it != end; it.increment (error))
            consider (*it);
    }
    if (error)
        skipped.push_back (
            {textOf (folder), "could not be read completely: " + juce::String (error.message())});

    // The sort is natural and case-insensitive on the full path, so "take2" comes before "take10".
    std::sort (found.begin(), found.end(),
               [] (const FoundFile& a, const FoundFile& b)
               { return textOf (a.file).compareNatural (textOf (b.file), false) < 0; });
    return found;
}

juce::String outputName (const fs::path& input, const juce::String& suffix)
{
    // stem drops only the last extension: "a.b.flac" with suffix "_r" becomes "a.b_r.wav".
    return textOf (input.stem()) + suffix + ".wav";
}

// Device and inode of each input, to recognise an output that is an input
// under another name.
using FileIdentity = std::pair<dev_t, ino_t>;

std::optional<FileIdentity> identityOf (const juce::File& file)
{
    struct stat info = {};
    // stat follows links, so a link to an input gets that input's identity.
    if (::stat (file.getFullPathName().toRawUTF8(), &info) != 0)
        return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

juce::String checkOutputs (const std::vector<RenderJob>& jobs, bool force)
{
    // Inputs that cannot be stat'ed are left out of the set.
    std::set<FileIdentity> inputs;
    for (const auto& job : jobs)
        if (const auto identity = identityOf (job.input))
            inputs.insert (*identity);

    std::map<juce::String, juce::String> writers; // output path -> the input writing it
    juce::StringArray existing;
    for (const auto& job : jobs)
    {
        const auto path = job.output.getFullPathName();
        // Compares full path text, and the first clash ends the check. For example, "a.wav" and
        // "a.flac" in one folder would both write "a.wav".
        if (const auto [it, isNew] = writers.emplace (path, job.input.getFullPathName()); !isNew)
            return quoted (it->second) + " and " + quoted (job.input.getFullPathName()) +
                   " would both be written to " + quoted (path) +
                   "; rename one, or render them in separate runs";

        std::error_code error;
        // symlink_status makes a dangling link count as existing, so without --force it is not
        // overwritten.
        const auto status = fs::symlink_status (pathOf (job.output), error);
        if (error || !fs::exists (status))
            continue;
        // The folder and input checks come before the --force test, so --force cannot override
        // them.
        if (fs::is_directory (fs::status (pathOf (job.output), error)))
            return quoted (path) + " is a folder, not a file to write";
        if (const auto identity = identityOf (job.output);
            identity.has_value() && inputs.count (*identity) > 0)
            return quoted (path) + " is one of the inputs; the renderer never replaces an input";
        existing.add (path);
    }
    // All existing outputs are counted first, so one message reports them together, for example "3
    // output files exist (...)".
    if (!force && !existing.isEmpty())
        return (existing.size() == 1 ? quoted (existing[0]) + " exists"
                                     : juce::String (existing.size()) + " output files exist (" +
                                           quoted (existing[0]) + ", ...)") +
               "; --force replaces existing files";
    return {};
}
} // namespace

RenderPlan planRender (const RenderOptions& options, const juce::StringArray& audioExtensions)
{
    RenderPlan plan;
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto outputArgument = cwd.getChildFile (options.output);

    std::error_code error;
    // Needs at least one input; parseCommandLine demands one whenever no listing or help is asked
    // for.
    const auto firstIsFolder =
        fs::is_directory (fs::status (pathOf (cwd.getChildFile (options.inputs.front())), error));
    // A missing single input also counts as a single file here; it is later reported as skipped.
    const bool singleFile = options.inputs.size() == 1 && !firstIsFolder;

    // Output paths relative to OUT (folder mode) or the one output (single mode).
    for (const auto& argument : options.inputs)
    {
        const auto input = pathOf (cwd.getChildFile (argument));
        const auto status = fs::status (input, error);
        if (error || !fs::exists (status))
        {
            plan.skipped.push_back ({argument, "no such file or folder"});
            continue;
        }
        if (fs::is_directory (status))
        {
            const auto files = audioFilesIn (input, options.recursive, audioExtensions, plan.skipped);
            if (files.empty())
                plan.skipped.push_back (
                    {argument, "holds no audio files (" + audioExtensions.joinIntoString (" ") + ")"});
            for (const auto& found : files)
            {
                auto folder = outputArgument;
                // Repeats the sub-folder path under OUT: "in/a/b/x.flac" from the folder input
                // "in" goes to OUT/a/b/x.wav. Outputs from several folder inputs share OUT, and
                // clashes are left to checkOutputs.
                for (const auto& part : found.relativeFolder)
                    if (part != ".")
                        folder = folder.getChildFile (textOf (part));
                plan.jobs.push_back (
                    {fileOf (found.file), folder.getChildFile (outputName (found.file, options.suffix))});
            }
            continue;
        }
        if (!fs::is_regular_file (status))
        {
            plan.skipped.push_back ({argument, "is not a regular file"});
            continue;
        }
        // With "-o take.wav" the file is written as take.wav, unless a folder of that name exists;
        // then the output goes inside that folder.
        const bool namesTheFile =
            singleFile && namesAWavFile (options.output) && !outputArgument.isDirectory();
        plan.jobs.push_back ({fileOf (input), namesTheFile ? outputArgument
                                                           : outputArgument.getChildFile (
                                                                 outputName (input, options.suffix))});
    }

    const bool outputIsAFile = singleFile && namesAWavFile (options.output);
    // The first check that applies sets the error, and checkOutputs runs only when the three
    // before it pass. If every input was skipped, no usage error is set and only the skipped
    // inputs are reported.
    if (!outputIsAFile && outputArgument.existsAsFile())
        plan.usageError =
            quoted (options.output) + " is a file; with several inputs or a folder, -o names a folder";
    else if (singleFile && !outputIsAFile && isAudioFileName (pathOf (outputArgument), audioExtensions))
        plan.usageError = quoted (options.output) + " names another format; the output is a WAV file (.wav)";
    else if (plan.jobs.empty() && plan.skipped.empty())
        plan.usageError = "nothing to render";
    else
        plan.usageError = checkOutputs (plan.jobs, options.force);
    return plan;
}

bool createOutputFolders (const RenderPlan& plan, juce::String& error)
{
    // juce::File::createDirectory also creates missing parents. The loop stops at the first
    // failure, and folders made before it remain.
    for (const auto& job : plan.jobs)
    {
        const auto folder = job.output.getParentDirectory();
        if (folder.isDirectory())
            continue;
        if (const auto result = folder.createDirectory(); result.failed())
        {
            error = "could not create the folder \"" + folder.getFullPathName() +
                    "\": " + result.getErrorMessage();
            return false;
        }
    }
    return true;
}
