-- Row-level security for Lirn's sync tables: a signed-in user reads and writes only the rows
-- whose user_id is their own auth.uid(). Run after schema.sql; safe to run again.
--
-- On a Supabase project, auth.uid() and the role "authenticated" exist already. lirn-backend
-- provides both itself and applies this same file, so the local backend enforces exactly
-- these policies.

do $$
declare
    t text;
begin
    foreach t in array array['tasks', 'goals', 'habits', 'habit_completions', 'focus_sessions',
                             'app_groups', 'focus_session_presets']
    loop
        execute format('alter table public.%I enable row level security', t);
        -- Rows sent without user_id belong to the caller.
        execute format('alter table public.%I alter column user_id set default auth.uid()', t);
        execute format('grant select, insert, update, delete on public.%I to authenticated', t);

        execute format('drop policy if exists "Owner reads" on public.%I', t);
        execute format('create policy "Owner reads" on public.%I for select to authenticated '
                       'using ((select auth.uid()) = user_id)', t);
        execute format('drop policy if exists "Owner inserts" on public.%I', t);
        execute format('create policy "Owner inserts" on public.%I for insert to authenticated '
                       'with check ((select auth.uid()) = user_id)', t);
        -- An upsert that meets another user's row fails the using clause: it is refused,
        -- never turned into an overwrite.
        execute format('drop policy if exists "Owner updates" on public.%I', t);
        execute format('create policy "Owner updates" on public.%I for update to authenticated '
                       'using ((select auth.uid()) = user_id) with check ((select auth.uid()) = user_id)', t);
        execute format('drop policy if exists "Owner deletes" on public.%I', t);
        execute format('create policy "Owner deletes" on public.%I for delete to authenticated '
                       'using ((select auth.uid()) = user_id)', t);
    end loop;
end
$$;
